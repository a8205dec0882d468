#pragma once
// Movement of a joint the analysis left out: the free end (end code 3) of a single member, which has
// no unknowns of its own. It moves as its element carries it: the other end's movement taken on
// rigidly, plus the element's own deflection under its loads with no force at the free end (on an
// elastic foundation, the foundation solution; an element free at both ends floats on its
// foundation and stays at rest along its axis).

#include <vector>

#include "planeframe/analysis/results/joint_displacement.h"

namespace kiv1 {

// The element end at a joint the last run left out; element 0 when the joint has unknowns or no
// element reaches it.
struct FreeEnd {
    int element = 0;
    bool endJ = false;
};
FreeEnd FreeEndAtJoint(const PlaneProgramState& s, int joint);

// For joints 0..JointCount, whether the last run left the joint out as a free end, in one pass over
// the elements. Such a joint is held by nothing, whatever support it stores: an older joint-table
// upkeep gave free ends an automatic support that files still keep.
std::vector<char> FreeEndJoints(const PlaneProgramState& s);

// The movement of that element end under loading k, in the frame of PlaneJointDisplacement.
JointDisplacement FreeEndDisplacement(const PlaneProgramState& s, int element, bool endJ, int loading);

}  // namespace kiv1
