#include "planeframe/analysis/solution/solution_faults.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/model/fixed_name.h"

namespace kiv1 {
namespace {

using platform::mechanics::StiffnessSpread;

const char* const TurkishDirection[] = {"donmede", "X yonunde", "Y yonunde"};
const char* const EnglishDirection[] = {"in rotation", "along X", "along Y"};

// A ratio of a message: two significant digits.
std::string ratioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", ratio);
    return text;
}

// An element's member as the messages name it: its name, or "#" and its number where it has none; with the
// element's joints where `withJoints` (two elements of one member).
std::string memberOf(const PlaneProgramState& s, int element, bool withJoints)
{
    const PlaneAnalysisElementRecord& record = s.PlaneAnalysisElementTable[element];
    std::string name;
    if (record.Member >= 1 && record.Member <= s.MemberCount) name = TrimRight(s.PlaneMemberTable[record.Member].Name);
    if (name.empty()) name = "#" + std::to_string(record.Member);
    if (withJoints) name += " (" + std::to_string(record.JointI) + "-" + std::to_string(record.JointJ) + ")";
    return name;
}

// The model joint that owns a solver equation.
int jointOfEquation(const PlaneProgramState& s, int equation)
{
    const int r = (equation + 2) / 3;
    for (int j = 1; j < static_cast<int>(s.JointRenumbering.size()); ++j)
        if (s.JointRenumbering[static_cast<std::size_t>(j)] == r) return j;
    return 0;
}

// An element's own stiffness: the largest term on the diagonal of its matrix without its bed, its releases
// condensed out (free ends included), the size of the terms the solution adds up. The condensation keeps the
// bed's share apart from the plain beam's terms (bending_condensation.h), so a released end costs the bed
// nothing: a beam free at one end adds no bending of its own to the joint it shares.
double ownStiffness(const ElementWork& work)
{
    ElementSection section = work.section;
    section.foundation = 0;
    const LocalMatrix k = LocalElementStiffness(section, work.releases);
    double largest = 0;
    for (std::size_t i = 0; i < 6; ++i) largest = std::max(largest, k[i][i]);
    return largest;
}

}  // namespace

platform::mechanics::StiffnessSpreads PlaneStiffnessSpreads(const PlaneProgramState& s, const PlaneAnalysisWork& w)
{
    const int count = std::min(s.AnalysisElementCount, static_cast<int>(w.elements.size()) - 1);
    std::vector<platform::mechanics::ElementStiffness> elements(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (int e = 1; e <= count && s.PlaneAnalysisElementTable.holds(e); ++e) {
        platform::mechanics::ElementStiffness& element = elements[static_cast<std::size_t>(e)];
        element.JointI = s.PlaneAnalysisElementTable[e].JointI;
        element.JointJ = s.PlaneAnalysisElementTable[e].JointJ;
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        element.Stiffness = ownStiffness(work);
        element.Bed = work.section.foundation * work.section.length;
    }
    return platform::mechanics::StiffnessSpreads(s.JointCount, elements);
}

AnalysisProblem SpreadWords(const PlaneProgramState& s, const StiffnessSpread& spread)
{
    if (spread.SoftestIsBed) {
        // A member too stiff for the bed it rests on: its own, or that of another member of its body.
        const std::string stiff = memberOf(s, spread.Stiffest, false), ratio = ratioText(spread.Ratio);
        const bool own = s.PlaneAnalysisElementTable[spread.Stiffest].Member == s.PlaneAnalysisElementTable[spread.Softest].Member;
        const std::string under = own ? "" : memberOf(s, spread.Softest, false);
        return {stiff + " uyesi " + (own ? "oturdugu zeminden " : under + " uyesinin oturdugu zeminden ") + ratio +
                    " kat rijit, birlikte cozulemeyecek kadar. " + stiff +
                    " uyesine rijit davranmasi icin gerekenden rijit olmayan bir kesit verin.",
                "member " + stiff + " is " + ratio + " times as stiff as the bed " + (own ? "it rests on" : "under member " + under) +
                    ", too much to be solved together. Give " + stiff + " a section no stiffer than it needs to act as rigid."};
    }
    const bool oneMember = s.PlaneAnalysisElementTable[spread.Stiffest].Member == s.PlaneAnalysisElementTable[spread.Softest].Member;
    const std::string stiff = memberOf(s, spread.Stiffest, oneMember), soft = memberOf(s, spread.Softest, oneMember);
    const std::string ratio = ratioText(spread.Ratio);
    return {stiff + " ve " + soft + " uyelerinin rijitlikleri " + ratio + " kat farkli, birlikte cozulemeyecek kadar. " + stiff +
                " uyesine rijit davranmasi icin gerekenden rijit olmayan bir kesit verin.",
            "members " + stiff + " and " + soft + " differ " + ratio +
                " times in stiffness, too much to be solved together. Give " + stiff +
                " a section no stiffer than it needs to act as rigid."};
}

AnalysisProblem LostPivotProblem(const PlaneProgramState& s, const PlaneAnalysisWork& w, int equation)
{
    const int joint = jointOfEquation(s, equation);
    const int direction = std::clamp((equation - 1) % 3, 0, 2);
    const std::string number = std::to_string(joint);
    const std::string turkishLost = number + " nolu dugum cozumde " + TurkishDirection[direction] + " rijitligini yitirdi";
    const std::string englishLost = " lost its stiffness " + std::string(EnglishDirection[direction]) + " in the solution";
    if (const auto spread = PlaneStiffnessSpreads(s, w).Near(joint)) {
        const AnalysisProblem words = SpreadWords(s, *spread);
        return {turkishLost + ": " + words.turkish, "Joint " + number + englishLost + ": " + words.english};
    }
    return {"Hesabin ic hatasi: " + turkishLost + "; orada serbest hareket bulunmamisti.",
            "Internal error of the analysis: joint " + number + englishLost + ", where no free motion was found."};
}

}  // namespace kiv1
