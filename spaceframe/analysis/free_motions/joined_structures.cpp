/*
 * Builds the list lines that explain, for a run failing on free joints, where the analysis joined
 * or kept apart structures. The joints are grouped twice with disjoint sets: once by the analysis
 * elements (the parts the analysis solves) and once by the members' ends (the structures as the
 * members alone join them). The parts holding any free joint are marked, and only joints in those
 * parts are named. Two kinds of line follow, joints taken onto another structure's member and
 * coincident joints left apart. Each kind is capped by `perKind` and worded in the language
 * PickLanguageText picks.
 */
#include "spaceframe/analysis/free_motions/joined_structures.h"

#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/joint_on_member.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/mechanics/joined_sets.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace kiv3d {

namespace {

using platform::mechanics::JoinedSets;

std::string memberName(const ProgramState& s, std::int32_t m)
{
    std::string name = s.MemberTable[static_cast<std::size_t>(m)].Name.trimmed();
    // Leading spaces are erased after trimming; a name that leaves nothing falls back to the
    // member's number.
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    return name.empty() ? std::to_string(m) : name;
}

// The reach within which a joint lies on a member's line (OnMemberTolerance), as the lines quote it: "0.1 m".
std::string onMemberReach()
{
    char text[32];
    // %g prints the tolerance with no trailing zeros, so the line quotes it as short as it goes.
    std::snprintf(text, sizeof text, "%g m", kOnMemberTolerance);
    return text;
}

}  // namespace

std::vector<std::string> JoinedStructureLines(const ProgramState& s, const std::vector<std::int32_t>& freeJoints,
                                              std::size_t perKind)
{
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    const std::string reach = onMemberReach();
    std::vector<std::string> lines;
    // Each count is clamped to the table's last row (row 0 unused), so a count above the table's
    // size cannot index past it.
    const std::int32_t joints = std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    const std::int32_t members = std::clamp<std::int32_t>(s.MemberCount, 0, static_cast<std::int32_t>(s.MemberTable.size()) - 1);
    const std::int32_t elements =
        std::clamp<std::int32_t>(s.AnalysisElementCount, 0, static_cast<std::int32_t>(s.AnalysisElementTable.size()) - 1);
    auto valid = [joints](std::int32_t j) { return j >= 1 && j <= joints; };

    // The parts of the analysis (joints the elements join) and the structures as the members' ends join them.
    JoinedSets parts(joints), structures(joints);
    // Flags are indexed by joint number, entry 0 unused: inElement marks joints some element
    // reaches, memberEnd joints that end some member.
    std::vector<char> inElement(static_cast<std::size_t>(joints) + 1, 0), memberEnd(static_cast<std::size_t>(joints) + 1, 0);
    // Joins the ends of rows 1 to `count` of a table whose two ends are valid joints, and marks them.
    auto joinEnds = [&valid](const auto& table, std::int32_t count, JoinedSets& sets, std::vector<char>& ends) {
        for (std::int32_t r = 1; r <= count; ++r) {
            const auto& row = table[static_cast<std::size_t>(r)];
            if (!valid(row.JointI) || !valid(row.JointJ))
                continue;
            sets.Join(row.JointI, row.JointJ);
            ends[static_cast<std::size_t>(row.JointI)] = ends[static_cast<std::size_t>(row.JointJ)] = 1;
        }
    };
    joinEnds(s.AnalysisElementTable, elements, parts, inElement);
    joinEnds(s.MemberTable, members, structures, memberEnd);
    std::vector<char> failing(static_cast<std::size_t>(joints) + 1, 0);
    for (const std::int32_t j : freeJoints)
        if (valid(j))
            failing[static_cast<std::size_t>(parts.Find(j))] = 1;
    auto inFailingPart = [&](std::int32_t j) { return failing[static_cast<std::size_t>(parts.Find(j))] != 0; };

    // The kind's vector holds at most perKind lines, since the loops stop storing past the cap but
    // keep counting: found 13 with perKind 10 gives 10 lines and "... and 3 more".
    auto capped = [&](std::vector<std::string>& kind, std::size_t found) {
        for (std::size_t k = 0; k < kind.size() && k < perKind; ++k)
            lines.push_back(kind[k]);
        if (found > perKind)
            lines.push_back(text(" ... ve " + std::to_string(found - perKind) + " tane daha",
                                 " ... and " + std::to_string(found - perKind) + " more"));
    };

    // Joints on a member of another structure: the inner joints of each member's elements whose own
    // members' ends do not reach the member's.
    std::vector<std::string> onMembers;
    std::size_t foundOnMembers = 0;
    for (std::int32_t e = 1; e <= elements; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (element.Member < 1 || element.Member > members)
            continue;
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(element.Member)];
        // An element's JointJ that is neither end of its member is a joint the analysis placed
        // inside that member's line.
        const std::int32_t p = element.JointJ;
        if (!valid(p) || p == member.JointI || p == member.JointJ || !valid(member.JointI))
            continue;
        // Reported only when p ends some member and its structure differs from the member's:
        // member 1-2 split into elements 1-7 and 7-2, with 7 the end of a member whose structure
        // does not reach joint 1, names joint 7.
        if (!memberEnd[static_cast<std::size_t>(p)] || structures.Find(p) == structures.Find(member.JointI) ||
            !inFailingPart(p))
            continue;
        // Counting goes on past the cap so the closing line tells the exact number left out.
        if (++foundOnMembers > perKind)
            continue;
        const std::string name = memberName(s, element.Member);
        const std::string ends = std::to_string(member.JointI) + "-" + std::to_string(member.JointJ);
        onMembers.push_back(text(" " + std::to_string(p) + " noktasi " + name + " elemaninin (" + ends +
                                     ") ekseninde (" + reach + " icinde): hesap onu bu elemana baglar",
                                 " Joint " + std::to_string(p) + " lies on member " + name + " (" + ends +
                                     ") within " + reach + ": the analysis joins it to that member"));
    }
    capped(onMembers, foundOnMembers);

    // Joints at the same place that no element joins: parts apart, or a part that goes round to the same
    // place without closing there. Two joints a very short member joins are joined.
    std::set<std::pair<std::int32_t, std::int32_t>> joinedPairs;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        // std::minmax keys each pair by its smaller joint first, so an element from 4 to 9 matches
        // the pair 9 and 4.
        joinedPairs.insert(std::minmax(element.JointI, element.JointJ));
    }
    std::vector<std::string> coincident;
    std::size_t foundCoincident = 0;
    const std::vector<int> repeats = RepeatedJoints(s);
    for (std::int32_t j = 1; j <= joints && static_cast<std::size_t>(j) < repeats.size(); ++j) {
        const std::int32_t i = repeats[static_cast<std::size_t>(j)];
        // Both joints must be reached by elements, one of them must be in a failing part, and a
        // pair an element already joins directly (a very short member) is skipped.
        if (!valid(i) || !inElement[static_cast<std::size_t>(i)] || !inElement[static_cast<std::size_t>(j)] ||
            !(inFailingPart(i) || inFailingPart(j)) || joinedPairs.count(std::minmax(i, j)) > 0)
            continue;
        if (++foundCoincident > perKind)
            continue;
        coincident.push_back(text(" " + std::to_string(i) + " ve " + std::to_string(j) +
                                      " noktalari ayni yerde ama birbirine bagli degil: MUKERRER NOKTALARIN "
                                      "SILINMESI onlari tek nokta yapar",
                                  " Joints " + std::to_string(i) + " and " + std::to_string(j) +
                                      " stand at the same place but are not joined: DELETE REPEATED JOINT "
                                      "makes them one"));
    }
    capped(coincident, foundCoincident);
    return lines;
}

}  // namespace kiv3d
