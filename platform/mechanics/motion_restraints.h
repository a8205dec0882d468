#pragma once
// The restraints that hold a part's free motions during the solution: each motion on the joint direction
// it moves most (moves over the part's length against turns), chosen in turn so that every motion is 1 on
// its own restraint and 0 on the others'. The motions of one body alone come first and keep their few
// terms; the others take those restraints out of themselves. A spring on each restraint then carries
// exactly the work the loads do along its motion.

#include "platform/mechanics/part_kinematics.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace platform::mechanics {

struct RestrainedMotion {
    std::vector<std::pair<std::size_t, double>> terms;  // (local joint · 6 + direction, value), joint by joint
    std::size_t restraint = 0;                          // 1 there
    bool alone = false;                                 // of one body (or joint) alone
};

// `coordinates` is the part's joint count times 6, `meanLength` its mean element length.
std::vector<RestrainedMotion> RestrainMotions(PartKinematics::Motions motions, std::size_t coordinates, double meanLength);

// The spring on a restraint, given the largest stiffness of its kind (moves, or turns) at its joint before
// any spring and the largest of the other kind: stiff, yet it leaves the joint's own stiffness its digits.
// A joint without stiffness of its kind (a turn restraint at a joint only bars meet) takes the other kind's,
// one metre relating t/m and tm/rad as the stiffness spreads are measured; one without either, 1.
double RestraintSpring(double largestOfItsKind, double largestOfOtherKind);

}  // namespace platform::mechanics
