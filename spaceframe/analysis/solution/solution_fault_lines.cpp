/*
 * Turns the pivots the factorisation lost into report lines, in Turkish or English as the
 * program's language picks. LostPivotLines walks a.LostPivot in equation order and finds each lost
 * pivot's joint and direction. On the first lost pivot it builds the stiffness spreads from
 * ElementStiffnessSpreads, and asks them for a spread near that joint. When one is found,
 * SpreadText names its two members and their ratio. When none is found, the line reports an
 * internal error. The helpers ratioText and memberOf format the ratio and the member names for
 * those lines.
 */
#include "spaceframe/analysis/solution/solution_fault_lines.h"
#include "spaceframe/analysis/direction_names.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "spaceframe/analysis/free_motions/hold_free_motions.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <utility>

namespace kiv3d {

namespace {

using platform::mechanics::StiffnessSpread;


// A ratio of a report line: two significant digits.
std::string ratioText(double ratio)
{
    char text[32];
    // The %.2g format keeps two significant digits and switches to exponent form for large ratios,
    // so 1234.5 prints as "1.2e+03" and 0.5 prints as "0.5".
    std::snprintf(text, sizeof text, "%.2g", ratio);
    return text;
}

// An element's member as the lists name it: its name, or its number where it has none; with the element's
// joints where `withJoints` (two elements of one member).
std::string memberOf(const ProgramState& s, int element, bool withJoints)
{
    const AnalysisElementRecord& record = s.AnalysisElementTable[static_cast<std::size_t>(element)];
    std::string name;
    // A member number outside 1..MemberCount is never looked up in MemberTable; the raw number is
    // printed instead.
    if (record.Member >= 1 && record.Member <= s.MemberCount) {
        name = s.MemberTable[static_cast<std::size_t>(record.Member)].Name.trimmed();
        // Leading blanks are cut. For an all-blank name, find_first_not_of returns npos, the min
        // turns it into size(), and the whole name is erased.
        name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    }
    // A member without a usable name is named by its number.
    if (name.empty())
        name = std::to_string(record.Member);
    // The joints tell apart two elements of one member, for example "12 (3-7)".
    if (withJoints)
        name += " (" + std::to_string(record.JointI) + "-" + std::to_string(record.JointJ) + ")";
    return name;
}

}  // namespace

platform::mechanics::StiffnessSpreads ElementStiffnessSpreads(const ProgramState& s, const AnalysisState& a)
{
    // The table is 1-based with slot 0 unused, so the count is clamped so that indexes 1..count
    // stay inside it.
    const std::int32_t count =
        std::clamp<std::int32_t>(s.AnalysisElementCount, 0, static_cast<std::int32_t>(s.AnalysisElementTable.size()) - 1);
    std::vector<platform::mechanics::ElementStiffness> elements(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (std::int32_t e = 1; e <= count; ++e) {
        const AnalysisElementRecord& record = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        platform::mechanics::ElementStiffness& element = elements[static_cast<std::size_t>(e)];
        element.JointI = record.JointI;
        element.JointJ = record.JointJ;
        // Element e's terms start at (e - 1) * ElementStiffnessTerms: element 1 starts at 0, and
        // element 3 starts at 2 * ElementStiffnessTerms.
        const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
        // When the kept stiffness is too short for this element, the element keeps its joints but
        // no diagonal term is read for it.
        if (a.ElementStiffness.size() < first + ElementStiffnessTerms)
            continue;
        // The twelve diagonal terms of the element's stiffness; their largest becomes the
        // element's stiffness.
        for (int i = 1; i <= 12; ++i)
            element.Stiffness = std::max(element.Stiffness, a.ElementStiffness[first + static_cast<std::size_t>(ElementStiffnessIndex(i, i))]);
    }
    return platform::mechanics::StiffnessSpreads(s.JointCount, elements);
}

std::string SpreadText(const ProgramState& s, const StiffnessSpread& spread)
{
    // Both elements of one member would print the same name, so their joints are added to tell
    // them apart.
    const bool oneMember = s.AnalysisElementTable[static_cast<std::size_t>(spread.Stiffest)].Member ==
                           s.AnalysisElementTable[static_cast<std::size_t>(spread.Softest)].Member;
    const std::string stiff = memberOf(s, spread.Stiffest, oneMember), soft = memberOf(s, spread.Softest, oneMember);
    const std::string ratio = ratioText(spread.Ratio);
    return PickLanguageText(s,
                            stiff + " ve " + soft + " elemanlarinin rijitlikleri " + ratio +
                                " kat farkli, birlikte cozulemeyecek kadar; " + stiff +
                                " elemanina rijit davranmasi icin gerekenden rijit olmayan bir kesit verin",
                            "members " + stiff + " and " + soft + " differ " + ratio +
                                " times in stiffness, too much to be solved together; give " + stiff +
                                " a section no stiffer than it needs to act as rigid");
}

std::vector<std::string> LostPivotLines(const ProgramState& s, const AnalysisState& a)
{
    std::vector<std::string> lines;
    // The count is bounded by LostPivot's size less its unused slot 0.
    const std::int32_t n = std::min<std::int32_t>(a.EquationCount, static_cast<std::int32_t>(a.LostPivot.size()) - 1);
    std::optional<platform::mechanics::StiffnessSpreads> spreads;
    std::set<std::pair<int, int>> named;  // the spreads already named, by their two elements
    for (std::int32_t e = 1; e <= n; ++e) {
        if (!a.LostPivot[static_cast<std::size_t>(e)])
            continue;
        // The spreads are built only once, when the first lost pivot is met; with no lost pivot
        // they are never built and the list stays empty.
        if (!spreads)
            spreads.emplace(ElementStiffnessSpreads(s, a));
        const auto [joint, direction] = JointDirectionOfEquation(s, e);
        const std::string where = std::to_string(joint), along = DirectionName(direction);
        const std::string turkish = where + " noktasi cozumde " + along + " yonundeki rijitligini yitirdi";
        const std::string english = " lost its stiffness along " + along + " in the solution";
        if (const std::optional<StiffnessSpread> spread = spreads->Near(joint)) {
            // A spread is named by its stiffest and softest element once; any further pivot it
            // loses adds no line.
            if (named.insert({spread->Stiffest, spread->Softest}).second)
                lines.push_back(PickLanguageText(s, " " + turkish, " Joint " + where + english) + ": " + SpreadText(s, *spread));
            continue;
        }
        // Without a spread near the joint, each such pivot gets its own internal-error line.
        lines.push_back(PickLanguageText(s, " Hesabin ic hatasi: " + turkish + ", orada serbest hareket bulunmamisti",
                                         " Internal error of the analysis: joint " + where + english +
                                             ", where no free motion was found"));
    }
    return lines;
}

}  // namespace kiv3d
