#pragma once
// Model edit operations on the whole member and joint tables.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Carries out the plan view's move (MemberDrawMode 3) or copy (2) tool by the vector from the first to the
// second picked point (a picked joint, or a screen point of the plan view). Move: the end joints of the
// selected members move. Copy: the selected members are copied with their joints; copied joints landing
// within 0.01 m of an existing joint merge into it, copies that repeat an existing member (same end joints
// in the same order) are dropped, and with CopyWithLoads the copies take the member loads of their source.
// A copy that would overflow a table is refused with a message and changes nothing. Ends with
// PurgeUnusedJoints and ClearSelection.
void ApplyMoveCopy(ProgramState& s);
// The same move or copy by a vector in space (the section view gives one in its plane).
void MoveCopySelectionBy(ProgramState& s, double dx, double dy, double dz);

// Mode 0 stamps every member and joint with its current number. Any other mode translates the member and
// joint numbers of the member-load and joint-load tables from the stamped numbers to the current ones and
// drops the loads whose member or joint is gone.
void RenumberAfterDelete(ProgramState& s, int mode);

// Removes every joint that no member uses, renumbering the joints after it in members and joint loads; the
// loads of a removed joint are removed with it. A joint that lies on a member as the analysis judges it
// (JointLiesOnMember, where the analysis splits the member) and carries a typed support (SupportChanged) or
// a joint load counts as used: it stays with both. Then sets each joint's host fields to the end joints of a
// member on which it lies between the ends (tolerance 0.1 m), or 0.
void PurgeUnusedJoints(ProgramState& s);

// Sets each joint's host fields to the end joints of the last member (in table order) on which it lies
// between the ends (tolerance 0.1 m), or to 0 when it lies on none.
void AssignHostJoints(ProgramState& s);

// When anything is selected: clears the selection marks of all members and joints, hides the views' tool
// frames and rubber lines, and redraws the open views.
void ClearSelection(ProgramState& s);

}  // namespace kiv3d
