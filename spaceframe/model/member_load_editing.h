#pragma once
// The member-load editor's table logic: one load case of one member's span loads (or of the pending list
// of a selection) goes into the 30-line edit buffer, the lines come back in the same places, and the list
// of the other members' loads of the case offers loads to copy. Plain C++, no windows.
//
// One end rule holds everywhere: the member-load table's rows in use are rows 1..MemberLoadCount, the
// pending list's rows 1..PendingMemberLoadBound; a row is a load when its Q1 or Q2 is not 0 (and, in the
// table, its Member is above 0). Nothing that is a load is hidden from the editor or removed unless its
// line was removed in the editor.

#include "spaceframe/model/program_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv3d {

// What the editor edits: the rows of one member in MemberLoadTable, or (Member 0) PendingMemberLoads.
struct MemberLoadEditTarget {
    std::int32_t Member = 0;
    bool Pending() const { return Member <= 0; }
};

// A line or row without load: Q1 and Q2 both 0.
inline bool IsEmptyLoad(const MemberLoadRecord& load) { return load.Q1 == 0 && load.Q2 == 0; }

// Rows (in table order) of the target's loads in the load case.
std::vector<int> RowsOfEditedCase(const ProgramState& s, MemberLoadEditTarget target, int loadCase);

// Clears the edit buffer and fills lines 1, 2, … with the target's loads of MemberLoadEditCase, in table
// order. A case with more than 30 loads shows its first 30 and says so; the others stay as they are.
// Returns the number of loads the case has.
int LoadMemberLoads(ProgramState& s, MemberLoadEditTarget target);

// Writes the buffer back for MemberLoadEditCase: every line that holds a load (an empty line in between
// does not end the lines) takes the place of the case's n-th row, rows beyond the lines are removed and
// further lines are appended at the end; every row written gets the target's member and the case. Rows of
// other members and cases keep their order; empty rows are packed out. A case's rows beyond the 30 shown
// stay. When the table (or the pending list) has no room for the lines, nothing is changed, a message
// says so and the result is false.
bool StoreMemberLoads(ProgramState& s, MemberLoadEditTarget target);

// Stores the case shown and shows `loadCase`; false (the case shown stays) when the store was refused.
bool SwitchMemberLoadCase(ProgramState& s, MemberLoadEditTarget target, int loadCase);

// Removes buffer line `line` (1..30): the later lines move up and line 30 becomes empty.
void DeleteEditLine(ProgramState& s, int line);

// Copies a load's values exactly into the first empty line (with LoadCase = MemberLoadEditCase, Member 0).
// Returns that line, or 0 with a message when every line holds a load (the buffer is unchanged).
int CopyLoadIntoBuffer(ProgramState& s, const MemberLoadRecord& source);

// The factor between stored loads (t/m) and the loads the editor shows and takes: 10 with the kN option
// (LineLoadUnitFactor), else 1. Lengths stay metres.
double EditorLoadFactor(const ProgramState& s);
// "(kN,m)" with the kN option, else "(t,m)".
std::string EditorUnitLabel(const ProgramState& s);

// One load of another member in the edited case, as the copy list shows it: member name, "X" / "Y",
// load type, Q1, Q2, A1 (in the editor's units) and A2 (" L" for the full length); Row is its table row.
struct MemberLoadListItem {
    int Row = 0;
    std::array<std::string, 7> Texts;
};
// The loads of the load case that belong to members other than the target's (all members for the pending
// list), in table order.
std::vector<MemberLoadListItem> MemberLoadCopyList(const ProgramState& s, MemberLoadEditTarget target, int loadCase);

}  // namespace kiv3d
