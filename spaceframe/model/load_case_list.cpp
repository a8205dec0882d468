/*
 * Derives the number of load cases from the highest case any member or joint load uses, and keeps
 * the host's load-case list in step with it. Item 0 is the unloaded case, and item n shows case n
 * with its name.
 */
#include "spaceframe/model/load_case_list.h"

#include "spaceframe/model/pick_language_text.h"

#include <algorithm>

namespace kiv3d {

int LoadCaseCountWithLoads(const ProgramState& s)
{
    int c = s.LoadCaseCount;
    // Counts are limited to the table size less row 0, so a count beyond the table reads no row
    // past its end.
    const int memberLoads = std::min<int>(s.MemberLoadCount, static_cast<int>(s.MemberLoadTable.size()) - 1);
    for (int row = 1; row <= memberLoads; ++row) c = std::max<int>(c, s.MemberLoadTable[row].LoadCase);
    const int jointLoads = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int row = 1; row <= jointLoads && s.JointLoadTable[row].Joint != 0; ++row)
        c = std::max<int>(c, s.JointLoadTable[row].LoadCase);
    // The cap guards the name table; the model-file reader leaves out, with a warning, loads beyond it.
    return std::clamp(c, 1, ProgramState::LoadCaseBound);
}

void UpdateLoadCaseCount(ProgramState& s)
{
    s.LoadCaseCount = LoadCaseCountWithLoads(s);

    ViewHost& host = s.Host();
    const int items = host.LoadCaseItemCount();
    // Only missing items are appended: with items 0 to 2 present and 5 cases, cases 3, 4 and 5 are
    // added. Existing items keep their text.
    if (items < s.LoadCaseCount + 1) {
        s.RefillingCaseList = 1;
        for (int n = std::max(items, 1); n <= s.LoadCaseCount; ++n)
            host.AddLoadCaseItem(std::to_string(n) + "-" + s.LoadCaseNames[n]);
        s.RefillingCaseList = 0;
    }
}

void RefillLoadCaseList(ProgramState& s)
{
    ViewHost& host = s.Host();
    // The list is rebuilt from scratch, and case 1 becomes the current case.
    s.RefillingCaseList = 1;
    host.ClearLoadCaseList();
    host.AddLoadCaseItem(PickLanguageText(s, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= s.LoadCaseCount; ++c) host.AddLoadCaseItem(std::to_string(c) + "-" + s.LoadCaseNames[c]);
    host.SetLoadCaseListTag("1");
    s.CurrentLoadCase = 1;
    host.SelectLoadCaseItem(1);
}

}  // namespace kiv3d
