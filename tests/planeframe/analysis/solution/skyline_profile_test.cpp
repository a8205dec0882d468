// Skyline layout and the profile solver, including the refusal of mechanisms.

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/solution/skyline_profile.h"
#include "planeframe/analysis/solution/solve_profile.h"

namespace kiv1 {
namespace {

TEST(SkylineProfile, OneElementBetweenJointsOneAndTwo)
{
    SkylineProfile p;
    p.layOut(SkylineRowHeights(2, {{1, 2}}));
    ASSERT_EQ(p.equationCount(), 6);
    const std::size_t expected[] = {0, 1, 7, 12, 16, 19, 21, 22};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(p.diagonalAddress(n), expected[n]) << n;
    EXPECT_EQ(p.profileSize(), 21u);
    EXPECT_EQ(p.loadVectorIndex(1, 1), 22u);
    EXPECT_EQ(p.loadVectorIndex(6, 4), 45u);
    EXPECT_EQ(p.storeSize(), 45u);
    EXPECT_EQ(p.values().size(), 46u);
}

TEST(SkylineProfile, UnreachedJointBetweenCoupledJointsLiesInsideTheBand)
{
    const std::vector<int> h = SkylineRowHeights(3, {{1, 3}});
    EXPECT_EQ(h[1], 9);
    SkylineProfile p;
    p.layOut(h);
    // Rows of joint 2 after smoothing: 6, 5, 4.
    EXPECT_EQ(p.diagonalAddress(5) - p.diagonalAddress(4), 6u);
    EXPECT_EQ(p.diagonalAddress(6) - p.diagonalAddress(5), 5u);
    EXPECT_EQ(p.diagonalAddress(7) - p.diagonalAddress(6), 4u);
}

TEST(SkylineProfile, AnEndWithoutUnknownsCouplesNothingButItsOwnRows)
{
    const std::vector<int> h = SkylineRowHeights(2, {{2, 0}});
    EXPECT_EQ(h[1], 1);
    EXPECT_EQ(h[4], 3);
    EXPECT_EQ(h[5], 2);
    EXPECT_EQ(h[6], 1);
}

// A symmetric positive definite system: a chain of springs k between n unknowns, the first tied
// to ground, loaded at the last. Displacement of unknown i: i·P/k.
SkylineProfile SpringChain(int n, double k, double p)
{
    std::vector<int> h(static_cast<std::size_t>(n) + 1, 2);
    h[n] = 1;
    SkylineProfile profile;
    profile.layOut(h);
    for (int i = 1; i <= n; ++i) {
        profile.addTerm(i, i, i < n ? 2 * k : k);
        if (i < n) profile.addTerm(i, i + 1, -k);
    }
    profile.rightHandSide(n, 1) = p;
    profile.rightHandSide(n, 2) = -2 * p;
    return profile;
}

TEST(SolveProfile, SolvesEveryLoadingAtOnce)
{
    SkylineProfile p = SpringChain(6, 100, 3);
    const ProfileSolveOutcome outcome = SolveProfile(p, 2);
    ASSERT_TRUE(outcome.ok());
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(p.rightHandSide(i, 1), i * 3 / 100.0, 1e-14);
        EXPECT_NEAR(p.rightHandSide(i, 2), -i * 6 / 100.0, 1e-14);
        EXPECT_EQ(p.rightHandSide(i, 3), 0);
    }
}

TEST(SolveProfile, LoadingsAboveTheCountAreNeitherReducedNorSolved)
{
    SkylineProfile p = SpringChain(3, 10, 1);
    p.rightHandSide(3, 3) = 5;
    ASSERT_TRUE(SolveProfile(p, 2).ok());
    EXPECT_EQ(p.rightHandSide(3, 3), 5);
}

TEST(SolveProfile, RestrainedEquationsComeOutExactlyZero)
{
    SkylineProfile p = SpringChain(4, 10, 1);
    p.addTerm(4, 4, 10);  // the last one tied to ground as well
    p.restrain(2);
    ASSERT_TRUE(SolveProfile(p, 1).ok());
    EXPECT_EQ(p.rightHandSide(2, 1), 0);
    EXPECT_EQ(p.rightHandSide(1, 1), 0);
    // Unknowns 3 and 4 between the held 2 and ground: k3 = 2k, k4 = 2k with coupling −k.
    EXPECT_NEAR(p.rightHandSide(4, 1), 2.0 / 30, 1e-14);
    EXPECT_NEAR(p.rightHandSide(3, 1), 1.0 / 30, 1e-14);
}

TEST(SolveProfile, LosesThePivotOfAFreeChainAndSaysWhich)
{
    // The same chain without its tie to ground: singular. The solution names the equation whose pivot it
    // lost and judges nothing more (the run holds every free motion before it solves).
    std::vector<int> h = {0, 2, 2, 1};
    SkylineProfile p;
    p.layOut(h);
    for (int i = 1; i <= 3; ++i) p.addTerm(i, i, (i == 1 || i == 3) ? 50.0 : 100.0);
    p.addTerm(1, 2, -50);
    p.addTerm(2, 3, -50);
    p.rightHandSide(3, 1) = 1;
    const ProfileSolveOutcome outcome = SolveProfile(p, 1);
    EXPECT_EQ(outcome.kind, ProfileSolveOutcome::Kind::LostPivot);
    EXPECT_EQ(outcome.equation, 3);
}

TEST(SolveProfile, AFreeMotionHeldByASpringOfItsOwnReactsWithTheLoadsAlongIt)
{
    // The free chain of three unknowns coupled by springs of 50 moves all three by 1 without
    // resistance. Held by a spring of its own at unknown 3, the spring's reaction is what the loads do
    // along that motion (the chain does no work along it), and the chain's own springs carry the rest:
    // forces −1 at unknown 1 and +1 at unknown 3 balance along it, so the spring carries nothing, each
    // chain spring carries 1 and stretches by 1/50, and unknown 3 stays where it is. A force of 1 at
    // unknown 3 alone pushes along the motion: the spring takes all of it.
    auto chain = [](double spring) {
        SkylineProfile p;
        p.layOut({0, 2, 2, 1});
        for (int i = 1; i <= 3; ++i) p.addTerm(i, i, (i == 1 || i == 3) ? 50.0 : 100.0);
        p.addTerm(1, 2, -50);
        p.addTerm(2, 3, -50);
        p.addTerm(3, 3, spring);
        return p;
    };
    for (const double spring : {50.0, 5e4}) {
        SCOPED_TRACE(spring);
        SkylineProfile balanced = chain(spring);
        balanced.rightHandSide(1, 1) = -1;
        balanced.rightHandSide(3, 1) = 1;
        ASSERT_TRUE(SolveProfile(balanced, 1).ok());
        EXPECT_NEAR(spring * balanced.rightHandSide(3, 1), 0, 1e-12);
        EXPECT_NEAR(balanced.rightHandSide(2, 1) - balanced.rightHandSide(3, 1), -0.02, 1e-15);
        EXPECT_NEAR(balanced.rightHandSide(1, 1) - balanced.rightHandSide(3, 1), -0.04, 1e-15);

        SkylineProfile pushed = chain(spring);
        pushed.rightHandSide(3, 1) = 1;
        ASSERT_TRUE(SolveProfile(pushed, 1).ok());
        EXPECT_NEAR(spring * pushed.rightHandSide(3, 1), 1, 1e-12);
        EXPECT_NEAR(pushed.rightHandSide(1, 1), pushed.rightHandSide(3, 1), 1e-15);
    }
    // Without its spring the chain's last pivot is lost: the run holds every free motion before it solves.
    SkylineProfile unheld = chain(0);
    EXPECT_EQ(SolveProfile(unheld, 1).kind, ProfileSolveOutcome::Kind::LostPivot);
}

TEST(SolveProfile, LosesThePivotOfAnUnstiffenedEquation)
{
    // An equation nothing stiffens, loaded or not: the run holds such a direction (a joint's own
    // turn where every member is hinged) by a restraint before it solves, so here its pivot is lost.
    for (const double load : {0.0, 1.0}) {
        SkylineProfile p;
        p.layOut({0, 2, 1});
        p.addTerm(1, 1, 5);
        p.rightHandSide(2, 1) = load;
        const ProfileSolveOutcome outcome = SolveProfile(p, 1);
        EXPECT_EQ(outcome.kind, ProfileSolveOutcome::Kind::LostPivot);
        EXPECT_EQ(outcome.equation, 2);
    }
}

TEST(SolveProfile, TinyDisplacementsAreKeptInProportionToTheirLoads)
{
    // A spring of 1e10 under 1e-11 and under 1: it gives 1e-21 and 1e-10, in proportion. Nothing is
    // cleared to 0 for being small: a tiny load's results are those of a large one scaled down.
    SkylineProfile p;
    p.layOut({0, 1});
    p.addTerm(1, 1, 1e10);
    p.rightHandSide(1, 1) = 1e-11;
    p.rightHandSide(1, 2) = 1;
    ASSERT_TRUE(SolveProfile(p, 2).ok());
    EXPECT_DOUBLE_EQ(p.rightHandSide(1, 1), 1e-21);
    EXPECT_DOUBLE_EQ(p.rightHandSide(1, 2), 1e-10);
}

}  // namespace
}  // namespace kiv1
