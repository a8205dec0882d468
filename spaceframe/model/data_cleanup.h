#pragma once
// Tidying a model that was drawn by hand, imported or generated: merging joints that lie on top of each
// other, removing repeated members, deleting all member or joint loads, and renaming beams that stand
// vertical and columns that lie flat. Each option is a function of its own; RunDataCleanup runs the ticked
// ones in their fixed order.

#include "spaceframe/model/program_state.h"

#include <array>
#include <vector>

namespace kiv3d {

// The options, numbered as the rows of the clean-up list.
enum class DataCleanupOption {
    MergeJoints = 1,
    RemoveRepeatedMembers = 2,          // same end joints in the same order
    RemoveRepeatedSameNameMembers = 3,  // same end joints and the same name
    DeleteMemberLoads = 4,
    DeleteJointLoads = 5,
    CorrectMemberNames = 6,
};
inline constexpr int kDataCleanupOptionCount = 6;

// Ticks of the six options; element k - 1 stands for option k.
using DataCleanupTicks = std::array<bool, kDataCleanupOptionCount>;

// Joints closer than this (straight-line distance in space, in the precision the coordinates are kept in)
// are one joint.
inline constexpr float kJointMergeDistance = 0.01f;

// For every joint j (index j, 1..JointCount) the highest-numbered earlier joint closer than
// kJointMergeDistance, or 0 when there is none. Element 0 is unused.
std::vector<int> RepeatedJoints(const ProgramState& s);

// The ticks the list opens with: options 1 to 3 when the model needs them, the others never.
DataCleanupTicks DataCleanupPresets(const ProgramState& s);

// Runs the ticked options in the order 1, then 3 or else 2, then 4, 5, 6; with any option ticked the
// results end (EndResults).
void RunDataCleanup(ProgramState& s, const DataCleanupTicks& ticks);

// Option 1. Each joint that repeats an earlier one is merged into the joint that stays: members and joint
// loads move to it and the joint table is compacted. Members whose two ends become one joint are removed
// with their member loads, and the user is told how many. Afterwards the joints' host fields are rebuilt.
void MergeCoincidentJoints(ProgramState& s);

// Options 2 and 3. A member whose end joints (in the same order), and with sameNameOnly also its name,
// repeat those of an earlier member is removed; its member loads move to the earlier twin that is kept.
void RemoveRepeatedMembers(ProgramState& s, bool sameNameOnly);

// Option 4.
void DeleteAllMemberLoads(ProgramState& s);

// Option 5: the joint-load list is emptied.
void DeleteAllJointLoads(ProgramState& s);

// Option 6. A member named as a beam (first letter B or b) that has no horizontal extent is renamed "C" and
// the next free column number; one named as a column (C or c) that has no vertical extent is renamed "B" and
// the next free beam number. The next free numbers are those NextMemberNumbers gives at each renaming.
void CorrectMemberNames(ProgramState& s);

}  // namespace kiv3d
