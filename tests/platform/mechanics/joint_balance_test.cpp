// What a joint's balance is measured against: the forces at the joint, each element's end force by the part
// its span loads deliver and the part its ends' movements make, never the terms those were summed from.

#include "platform/mechanics/joint_balance.h"

#include <gtest/gtest.h>

namespace platform::mechanics {
namespace {

TEST(JointBalance, AnEndForceIsMeasuredByWhatItsSpanLoadsDeliverAndWhatItsMovementsMake)
{
    // The free end of a foundation beam settling under 1 t/m: its span loads deliver 3 t there and its
    // settlement takes them back, leaving an end force of nothing but rounding (2e-12 t). Against the 6 t of
    // its two parts that is no imbalance. The same 2e-12 t given as a force alone is all there is at that
    // joint and in the loading: out of balance.
    {
        JointBalance balance(1, {0, 1, 1, 1}, 1);
        balance.AddEndForce(1, 3, 1, 2e-12, 3);
        EXPECT_NEAR(balance.Size(1, 3, 1), 6, 1e-9);
        EXPECT_TRUE(balance.OutOfBalance().empty());
    }
    {
        JointBalance balance(1, {0, 1, 1, 1}, 1);
        balance.Add(1, 3, 1, 2e-12);
        ASSERT_EQ(balance.OutOfBalance().size(), 1u);
    }
    // A rigid arm's end force of 1 t (no span loads) beside a column's 1 t, 7e-4 t apart: 3.5e-4 of the 2 t
    // at the joint, out of balance however large the products of stiffness and movement it came from.
    JointBalance balance(1, {0, 1, 1, 1}, 1);
    balance.AddEndForce(1, 1, 1, 1 + 7e-4, 0);
    balance.AddEndForce(1, 1, 1, -1, 0);
    const std::vector<JointBalance::Imbalance> found = balance.OutOfBalance();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].Force, 7e-4, 1e-12);
    EXPECT_NEAR(found[0].Size, 2 + 7e-4, 1e-12);
}

}  // namespace
}  // namespace platform::mechanics
