#pragma once
// Applying the loads typed in the member-load editor for a selection (PendingMemberLoads) to every
// selected member. Plain C++.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Writes the pending loads (rows 1..PendingMemberLoadBound that hold a load) into MemberLoadTable for every
// member whose Selected is set, each row with the member's number and the load case it was typed under.
// MemberLoadEditMode 0 replaces: in every load case that has pending loads, a member's rows of that case
// take the case's pending loads in order, surplus rows are removed and further loads appended; its rows
// of other cases stay. Mode 1 adds all pending loads after the table's rows. A member whose plan length is
// 0 (a column) takes only loads of load type 1 (local): a load per metre of plan has nothing to act on.
// Rows of other members keep their order. When the table has no room, nothing is changed, a message says
// so and the result is false. Returns true otherwise (also when nothing was pending).
bool ApplyPendingMemberLoads(ProgramState& s);

}  // namespace kiv3d
