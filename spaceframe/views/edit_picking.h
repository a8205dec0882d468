#pragma once
// The two-click edit commands of the plan and section views: each click is snapped and stored; the second
// resolves both points to joints (found or added) and draws, copies or gives new ends to the command's
// member. Also the "Unselect Last" rows of the tool list.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/view_gestures.h"

#include <vector>

namespace kiv3d {

enum class PickOutcome {
    FirstPointStored,   // point 1 stored; waiting for the second
    ResolvedForMoveCopy,// both points resolved; the move or copy of the selection applies them
    MemberWritten,      // the member command was applied
    NothingWritten,     // DataPageKind names no member command
    SameJointRefused,   // both points are one joint: nothing written, still waiting for the second point
    TableFull,          // a table had no room: nothing written (message shown), still waiting
};

// One click of a two-click pick; s.PickStep (1 or 2) says which. The member command is the one named by
// |DataPageKind| (13 draw from the data page, 17 copy, 18 new ends) on member pick.ActiveJoint. With
// `polyCopy` a copy leaves its second joint as the next copy's first.
PickOutcome PickPoint(ProgramState& s, CursorPickState& pick, GestureViewKind view, double px, double py,
                      bool polyCopy);

// Moves the member-load rows in use (Member > 0) to the front of rows 1..MemberLoadCount, clears the rows
// behind them and sets MemberLoadCount to their number, so readers that stop at the first empty row see
// every load.
void CompactMemberLoads(ProgramState& s);

// Clears the marks of the members (joints) the last window selection caught and redraws.
void UnselectLastMembers(ProgramState& s, const std::vector<int>& lastSelected);
void UnselectLastJoints(ProgramState& s, const std::vector<int>& lastSelected);

}  // namespace kiv3d
