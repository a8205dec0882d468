// Foundation beams on a slope, typed to the millimetre, without supports: the kinks that typing
// leaves in their line hold nothing; a load with a part along the line drives the slide and is
// refused, and a load without one leaves the beam at rest along it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

TEST(SlopingFoundationBeamTypedToTheMillimetre, AVerticalLoadDrivesTheSlideAndIsRefused)
{
    // Three members from (0, 0) to (14.33, 4.433), the joints between typed to 1 mm on that line.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 1000;
    const int j1 = b.joint(0, 0, 0), j2 = b.joint(4.777, 1.478, 0), j3 = b.joint(9.553, 2.955, 0), j4 = b.joint(14.33, 4.433, 0);
    b.member(j1, j2, 0, 0, 100, 10000, 1);
    b.member(j2, j3, 0, 0, 100, 10000, 1);
    b.member(j3, j4, 0, 0, 100, 10000, 1);
    b.jointLoad(j2, 1, 0, 0, 5);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok) << "displacement of joint 2: " << b.displacement(j2).x;
    EXPECT_NE(outcome.message.find("move as a whole"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("along X"), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0);
}

}  // namespace
}  // namespace kiv1
