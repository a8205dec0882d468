#include "planeframe/analysis/free_motions/free_rotation_causes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/model/fixed_name.h"

namespace kiv1 {
namespace {

void Add(AnalysisProblem& causes, const AnalysisProblem& cause)
{
    if (!causes.english.empty()) {
        causes.turkish += "; ";
        causes.english += "; ";
    }
    causes.turkish += cause.turkish;
    causes.english += cause.english;
}

// Why the end of `element` at `joint` holds the joint against no rotation; nothing where it holds it.
std::optional<AnalysisProblem> CauseAt(const PlaneProgramState& s, const PlaneAnalysisElementRecord& element, int joint)
{
    const bool atI = element.JointI == joint;
    const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
    const std::string trimmed = TrimRight(member.Name);
    const std::string name = trimmed.empty() ? "#" + std::to_string(element.Member) : trimmed;
    const std::string tr = name + " uyesi", en = "member " + name;
    if (!(member.Ix > 0)) return AnalysisProblem{name + " uyesinin atalet momenti Ix sifir", en + " has no moment of inertia Ix"};
    // The end code here, and at the element's other end, where those ends are the member's ends
    // (a joint on the member between them is a rigid joint of its pieces).
    const int here = atI ? (element.JointI == member.JointI ? member.HingeI : 0) : (element.JointJ == member.JointJ ? member.HingeJ : 0);
    const int otherJoint = atI ? element.JointJ : element.JointI;
    const int there = atI ? (element.JointJ == member.JointJ ? member.HingeJ : 0) : (element.JointI == member.JointI ? member.HingeI : 0);
    const bool onFoundation = member.WinklerWidth > 0 && s.SubgradeModulus > 0;
    if (here == 1 || here == 2) return AnalysisProblem{tr + " burada mafsalli", en + " is hinged there"};
    if (here == 3)
        return AnalysisProblem{tr + " burada yalniz eksenel bagli (uc kosulu 3)", en + " is connected there axially only (end code 3)"};
    if (there == 3 && !onFoundation)
        return AnalysisProblem{
            tr + " burada rijit, ama " + std::to_string(otherJoint) + " nolu dugumde yalniz eksenel bagli (uc kosulu 3), "
                 "dugumle birlikte donuyor",
            en + " is rigid there but connected axially only (end code 3) at joint " + std::to_string(otherJoint) +
                ", so it turns with the joint"};
    return std::nullopt;
}

// Calls `visit` with the cause of each element end at the joint (nothing where the end holds it).
template <typename Visit>
void ForEachEndAt(const PlaneProgramState& s, int joint, Visit visit)
{
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.JointI != joint && element.JointJ != joint) continue;
        if (element.Member < 1 || element.Member > std::min(s.MemberCount, MaxMembers)) continue;
        visit(CauseAt(s, element, joint));
    }
}

}  // namespace

AnalysisProblem FreeRotationCauses(const PlaneProgramState& s, int joint)
{
    AnalysisProblem causes;
    ForEachEndAt(s, joint, [&](const std::optional<AnalysisProblem>& cause) {
        if (cause) Add(causes, *cause);
    });
    return causes;
}

bool NothingHoldsTheTurn(const PlaneProgramState& s, int joint)
{
    if (joint < 1 || joint > std::min(s.JointCount, MaxJoints) || HeldByTheSupport(s.PlaneJointTable[joint].Support)[0]) return false;
    bool ends = false, holds = false;
    ForEachEndAt(s, joint, [&](const std::optional<AnalysisProblem>& cause) {
        ends = true;
        holds = holds || !cause;
    });
    return ends && !holds;
}

}  // namespace kiv1
