// Loads of any size are loads: a frame carries a load of 1e-17 t as it carries 1 t, its displacements and end
// forces in proportion, however small they come out. Nothing is cleared to 0 for being small.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

TEST(LoadSize, ATinyLoadGivesTheResultsOfALargeOneScaledDown)
{
    // A cantilever of 4 m fixed at joint 1, at its tip 1 t along X and 1 t down in loading 2, the same
    // times 1e-17 (as single precision holds it) in loading 1. The tip moves along the member by
    // PL/EA = 1e-17 · 4 / 21000 = 1.9e-21 m in loading 1, sinks by PL³/3EI = 1e-18 m and turns by
    // PL²/2EI: each a 1e-17 part of loading 2's, as are the root's forces (1 t, 1 t and 4 tm in loading 2).
    PlaneFrameBuilder b;
    const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
    b.member(root, tip);
    const double tiny = double(1e-17f);
    b.jointLoad(tip, 1, 0, tiny, tiny);
    b.jointLoad(tip, 2, 0, 1, 1);
    b.runOk();
    const JointDisplacement small = b.displacement(tip, 1), large = b.displacement(tip, 2);
    EXPECT_NEAR(large.x, 4 / b.EA(), 1e-9 * 4 / b.EA());
    EXPECT_NEAR(std::fabs(large.y), 64 / (3 * b.EI()), 1e-6 * 64 / (3 * b.EI()));
    EXPECT_NEAR(std::fabs(large.rotation), 16 / (2 * b.EI()), 1e-6 * 16 / (2 * b.EI()));
    EXPECT_NE(small.x, 0);
    EXPECT_NEAR(small.x, tiny * large.x, 1e-9 * tiny * std::fabs(large.x));
    EXPECT_NEAR(small.y, tiny * large.y, 1e-9 * tiny * std::fabs(large.y));
    EXPECT_NEAR(small.rotation, tiny * large.rotation, 1e-9 * tiny * std::fabs(large.rotation));
    const PlaneEndForces &smallRoot = b.s.ElementEndForces[1][1], &largeRoot = b.s.ElementEndForces[1][2];
    EXPECT_NEAR(std::fabs(largeRoot.NormalI), 1, 1e-9);
    EXPECT_NEAR(std::fabs(largeRoot.ShearI), 1, 1e-9);
    EXPECT_NEAR(std::fabs(largeRoot.MomentI), 4, 1e-9);
    EXPECT_NEAR(smallRoot.NormalI, tiny * largeRoot.NormalI, 1e-9 * tiny);
    EXPECT_NEAR(smallRoot.ShearI, tiny * largeRoot.ShearI, 1e-9 * tiny);
    EXPECT_NEAR(smallRoot.MomentI, tiny * largeRoot.MomentI, 1e-9 * tiny * 4);
}

}  // namespace
}  // namespace kiv1
