// What a joint's balance is measured against: the forces at the joint, each element's end force by the part
// its span loads deliver and the part its ends' movements make, never the terms those were summed from.

#include "platform/mechanics/joint_balance.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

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

TEST(JointBalance, ASmallStructureBesideALargeOneIsJudgedByItsOwnForces)
{
    // Two bars apart: joints 1-2 (10 m along X) carrying 1000 t at each joint, joints 3-4 (2 m, a kilometre
    // away) carrying 1 t, joint 4 left 1e-4 t out of balance along X: 1e-4 of its own forces, beyond
    // BalanceRatio. Judged by the largest forces of the whole loading (1000 t, a floor of 1e-3 t) it would pass
    // unseen; judged within its own structure (a floor of 1e-6 t) it is out of balance. The large bar's joints,
    // balanced to 1e-9 of their forces, pass either way.
    const std::vector<Vector3> places{{}, {0, 0, 0}, {10, 0, 0}, {1000, 0, 0}, {1002, 0, 0}};
    const std::vector<std::array<int, 2>> links{{1, 2}, {3, 4}};
    JointBalance balance(4, {0, 1, 1, 1}, 1);
    for (const int j : {1, 2}) {
        balance.Add(j, 1, 1, 1000);
        balance.Add(j, 1, 1, -1000 + 1e-6);
    }
    balance.Add(3, 1, 1, 1);
    balance.Add(3, 1, 1, -1);
    balance.Add(4, 1, 1, 1);
    balance.Add(4, 1, 1, -1 + 1e-4);
    EXPECT_TRUE(balance.OutOfBalance(LinkedDimension(places, links)).empty());
    const std::vector<JointBalance::Imbalance> found = balance.OutOfBalance(SeparateStructuresOf(places, links));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Joint, 4);
    EXPECT_NEAR(found[0].Force, 1e-4, 1e-12);
}

}  // namespace
}  // namespace platform::mechanics
