// The joint-load list: JointLoadTable rows from 1 up to the first row whose Joint is 0, never walked past
// JointLoadListLimit rows. Lookups, and the one row per joint and load case that the joint pages keep.
#pragma once

#include <array>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The rows in use before the list's end.
int JointLoadListLength(const ProgramState& s);

// The first row of the joint in the load case, or 0 when it has none.
int FindJointLoadRow(const ProgramState& s, int joint, int loadCase);

// Removes a row of the list; the later rows move up one place and the list stays ended by a blank row.
void RemoveJointLoadRow(ProgramState& s, int row);

// Makes the joint's loads of the case the six components (Px, Py, Pz, Mx, My, Mz): into its row, or a new
// row at the list's end; six zeros remove its row. A new row that does not fit is refused with the table's
// message and false; nothing is changed then.
bool SetJointLoads(ProgramState& s, int joint, int loadCase, const std::array<float, 6>& components);

}  // namespace kiv3d
