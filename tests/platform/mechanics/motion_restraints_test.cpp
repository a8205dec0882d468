// The spring that holds a free motion at its restraint during the solution: of the joint's own largest
// stiffness of the restraint's kind, so that the factorisation keeps the structure's digits; at a joint that
// has none of that kind (a turn held at a joint only bars meet, whose turn equations carry nothing), of its
// largest stiffness of the other kind, one metre relating t/m and tm/rad; at a joint without either, 1.

#include "platform/mechanics/motion_restraints.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <gtest/gtest.h>

namespace platform::mechanics {
namespace {

TEST(RestraintSpring, TakesTheJointsOwnStiffnessOfItsKindElseOfTheOther)
{
    using thresholds::RestraintSpringRatio;
    struct Case {
        double itsKind, otherKind, spring;
    };
    for (const Case c : {Case{4.2e5, 3.1e3, RestraintSpringRatio * 4.2e5}, Case{0, 3.1e3, RestraintSpringRatio * 3.1e3},
                         Case{2e-7, 9e9, RestraintSpringRatio * 2e-7}, Case{0, 0, 1}})
        EXPECT_EQ(RestraintSpring(c.itsKind, c.otherKind), c.spring) << c.itsKind << ", " << c.otherKind;
}

}  // namespace
}  // namespace platform::mechanics
