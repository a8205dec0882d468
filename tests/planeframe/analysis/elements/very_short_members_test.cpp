// Members of a few micrometres in Kiv1: at most 5 µm a member has no length and is refused; longer, a
// cantilever with such a member at its foot gives the tip's movement of the cantilever, or is refused.

#include "tests/planeframe/analysis/plane_frame_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

TEST(VeryShortMembers, AtTheFootOfACantileverGiveTheCantileverOrAreRefused)
{
    struct Case {
        double tail;
        bool noLength;
    };
    const Case cases[] = {{4e-6, true}, {5e-6, true}, {6e-6, false}, {1e-5, false}, {1e-3, false}, {0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "member of " << c.tail << " m");
        PlaneFrameBuilder b;
        const int foot = b.joint(0, 0, 1), knee = b.joint(c.tail, 0), tip = b.joint(c.tail + 2, 0);
        b.member(foot, knee);
        b.member(knee, tip);
        b.jointLoad(tip, 1, 0, 0, -1);
        const PlaneOutcome outcome = b.run();
        if (c.noLength) {
            EXPECT_FALSE(outcome.ok);
            continue;
        }
        if (!outcome.ok) {
            ADD_FAILURE() << "refused: " << outcome.message;
            continue;
        }
        // Pl³/3EI with EI = 210 t·m² over the whole length from the foot to the tip.
        const double l = double(float(c.tail + 2));
        const double expected = l * l * l / (3 * b.EI());
        EXPECT_NEAR(std::fabs(b.displacement(tip).y), expected, 2e-3 * expected);
    }
}

}  // namespace
}  // namespace kiv1
