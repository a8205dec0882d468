#pragma once
// The joint order that keeps the stiffness profile short. Joints are visited by position; the neighbours of
// the joint at position i that lie beyond the current front are pulled forward, one after the other, to
// the first places after it, and everything between shifts back by one place.

#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// `ends` lists each element's two joints (numbers 1..jointCount; an element between the same two joints
// twice counts twice). The result holds, for every position 1..jointCount, the joint standing there
// (entry 0 unused).
//
// The rule, with positions counted from 1 and front widths H per position (H(0) = 1):
//  - the front f of position i is i + H(i - 1) - 1, where H(p) is the largest of 1, n - p + 1 over the
//    neighbours n of position p, and H(p - 1) - 1 ("with carry") at the start of a step; after a move in
//    the step it is the same without the carry term;
//  - for each neighbour n of position i in ascending order (the k-th, with the previous one at m): with
//    u the largest of f, i + 1 and m + 1, the joint at n moves to u when n > u;
//  - the pass stops before position 2 when the joint at position 1 neighbours the one at the last place.
// Each move costs only the places it shifts; the front is kept up to date as joints move.
std::vector<std::int32_t> ProfileOrder(std::int32_t jointCount,
                                       const std::vector<std::pair<std::int32_t, std::int32_t>>& ends);

}  // namespace kiv3d
