#pragma once
// Reordering of the joints of a graph so that coupled joints lie close together, which keeps the
// skyline of the stiffness matrix short.
//
// The joints 1..n stand in positions 1..n; each position's row lists the current numbers of its
// neighbours (0 for an element end without unknowns: it never moves and reaches nothing). Going
// through the positions in order, the neighbours of each position are pulled forward, in increasing
// order of their current numbers, to the positions just behind the front that the earlier
// positions reach: an ordering in the manner of Cuthill–McKee, carried out by moves within the
// current order. The joint in position 1 stays there.

#include <vector>

namespace kiv1 {

// neighbours[j], j = 1..highestJoint: the neighbours of joint j, repeats allowed (entry 0 of the
// outer vector is not used). Returns the new number of every joint, indexed 1..highestJoint.
std::vector<int> ReorderJoints(int highestJoint, const std::vector<std::vector<int>>& neighbours);

}  // namespace kiv1
