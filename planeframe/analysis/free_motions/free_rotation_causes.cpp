#include "planeframe/analysis/free_motions/free_rotation_causes.h"

#include <algorithm>
#include <string>

#include "planeframe/model/fixed_name.h"

namespace kiv1 {
namespace {

void Add(AnalysisProblem& causes, const std::string& turkish, const std::string& english)
{
    if (!causes.english.empty()) {
        causes.turkish += "; ";
        causes.english += "; ";
    }
    causes.turkish += turkish;
    causes.english += english;
}

}  // namespace

AnalysisProblem FreeRotationCauses(const PlaneProgramState& s, int joint)
{
    AnalysisProblem causes;
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const bool atI = element.JointI == joint, atJ = element.JointJ == joint;
        if (!atI && !atJ) continue;
        if (element.Member < 1 || element.Member > std::min(s.MemberCount, MaxMembers)) continue;
        const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
        const std::string trimmed = TrimRight(member.Name);
        const std::string name = trimmed.empty() ? "#" + std::to_string(element.Member) : trimmed;
        const std::string tr = name + " uyesi", en = "member " + name;
        if (!(member.Ix > 0)) {
            Add(causes, name + " uyesinin atalet momenti Ix sifir", en + " has no moment of inertia Ix");
            continue;
        }
        // The end code here, and at the element's other end, where those ends are the member's ends
        // (a joint on the member between them is a rigid joint of its pieces).
        const int here = atI ? (element.JointI == member.JointI ? member.HingeI : 0) : (element.JointJ == member.JointJ ? member.HingeJ : 0);
        const int otherJoint = atI ? element.JointJ : element.JointI;
        const int there = atI ? (element.JointJ == member.JointJ ? member.HingeJ : 0) : (element.JointI == member.JointI ? member.HingeI : 0);
        const bool onFoundation = member.WinklerWidth > 0 && s.SubgradeModulus > 0;
        if (here == 1 || here == 2)
            Add(causes, tr + " burada mafsalli", en + " is hinged there");
        else if (here == 3)
            Add(causes, tr + " burada yalniz eksenel bagli (uc kosulu 3)", en + " is connected there axially only (end code 3)");
        else if (there == 3 && !onFoundation)
            Add(causes,
                tr + " burada rijit, ama " + std::to_string(otherJoint) + " nolu dugumde yalniz eksenel bagli (uc kosulu 3), "
                     "dugumle birlikte donuyor",
                en + " is rigid there but connected axially only (end code 3) at joint " + std::to_string(otherJoint) +
                    ", so it turns with the joint");
    }
    return causes;
}

}  // namespace kiv1
