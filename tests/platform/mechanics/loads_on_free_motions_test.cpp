// The share of the loads along free motions no load drives, taken out where it acts, on motions worked out by
// hand. A beam of three joints along X at 0, 5 and 10 m (typing tolerance 1 mm, shortest element 5 m) may
// turn in plan about its first joint (joint i moves 5i across, along Y, and turns 1 about Z), slide along X
// (every joint moves 1 along X) and spin about its line (every joint turns 1 about X, and a joint standing
// `off` across the line moves by `off` along Z). After the shares go, the loads do no work along any motion.

#include "platform/mechanics/loads_on_free_motions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace platform::mechanics {
namespace {

// Loads held as a program holds them: per joint six directions, every direction carried.
struct Loads {
    std::map<int, std::array<double, 6>> at;
    FrameLoads view()
    {
        FrameLoads loads;
        loads.carried = [](int, int) { return true; };
        loads.at = [this](int joint, int d) { return at[joint][static_cast<std::size_t>(d)]; };
        loads.add = [this](int joint, int d, double change) { at[joint][static_cast<std::size_t>(d)] += change; };
        loads.typed = [](int) { return TypedJointLoad{}; };
        return loads;
    }
};

FreeMotion motion(std::vector<MotionTerm> terms, double reach = 10)
{
    FreeMotion m;
    m.terms = std::move(terms);
    m.tolerance = 1e-3;
    m.shortest = 5;
    m.partLength = 10;
    m.reach = reach;
    return m;
}

FreeMotion turnInPlan() { return motion({{0, TurnZ, 1}, {1, MoveY, 5}, {1, TurnZ, 1}, {2, MoveY, 10}, {2, TurnZ, 1}}); }
FreeMotion slide() { return motion({{0, MoveX, 1}, {1, MoveX, 1}, {2, MoveX, 1}}); }
FreeMotion spin(double off, double reach = 10) { return motion({{0, TurnX, 1}, {1, MoveZ, off}, {1, TurnX, 1}, {2, TurnX, 1}}, reach); }

double workAlong(const FreeMotion& m, Loads& loads)
{
    double work = 0;
    for (const MotionTerm& t : m.terms)
        work += loads.at[t.joint][static_cast<std::size_t>(t.direction)] * t.value;
    return work;
}

TEST(LoadsOnFreeMotions, AForceAtAJointTheMotionMovesLosesItsPartAlongTheMove)
{
    // 20 t along the beam at its middle joint, 5e-7 rad off it (its rounding in single precision): 1e-5 t
    // across, 5e-5 tm of work along the turn, within the loads' rounding. The share is that part across,
    // whole; the force along the beam stays, and no moment is added.
    const double off = 5e-7;
    Loads loads;
    loads.at[1] = {20 * std::cos(off), 20 * std::sin(off), 0, 0, 0, 0};
    const FreeMotion turn = turnInPlan(), spun = spin(0);
    ASSERT_FALSE(JudgeLoadsAlong(turn, loads.view()).driven);
    const std::vector<LoadShare> shares = TakeOutSharesAlong({&turn, &spun}, loads.view());
    EXPECT_NEAR(loads.at[1][MoveY], 0, 1e-15);
    EXPECT_NEAR(loads.at[1][MoveX], 20 * std::cos(off), 1e-15);
    for (int d = TurnX; d <= TurnZ; ++d)
        EXPECT_EQ(loads.at[1][static_cast<std::size_t>(d)], 0) << d;
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].joint, 1);
    EXPECT_EQ(shares[0].direction, MoveY);
    EXPECT_NEAR(shares[0].value, 20 * std::sin(off), 1e-15);
}

TEST(LoadsOnFreeMotions, AForceAtAJointStandingOnTheTypingsLeverLosesItsTorqueNotItself)
{
    // 19 km out, the middle joint stands 1e-10 m across the line the beam spins about (a lever far within the
    // typing's 2 mm, and within what double precision leaves of the spin there), 1 t down on it: 1e-10 tm of
    // work along the spin. The share is the torque of that lever about the line; the load stays whole (its
    // part along the spin's move at that joint is all of it).
    Loads loads;
    loads.at[1] = {0, 0, -1, 0, 0, 0};
    const FreeMotion spun = spin(1e-10, 19000);
    ASSERT_FALSE(JudgeLoadsAlong(spun, loads.view()).driven);
    TakeOutSharesAlong({&spun}, loads.view());
    EXPECT_EQ(loads.at[1][MoveZ], -1);
    EXPECT_NEAR(loads.at[1][TurnX], 1e-10, 1e-22);
    EXPECT_NEAR(workAlong(spun, loads), 0, 1e-24);
}

TEST(LoadsOnFreeMotions, LoadsThatBalanceAlongAMotionKeepThemselves)
{
    // 10 t and −(10 + 1e-6) t along the beam at its ends: far above their rounding each, 1e-6 of work together.
    // Each keeps its load but for its share of that 1e-6.
    Loads loads;
    loads.at[0] = {10, 0, 0, 0, 0, 0};
    loads.at[2] = {-(10 + 1e-6), 0, 0, 0, 0, 0};
    const FreeMotion slid = slide();
    ASSERT_FALSE(JudgeLoadsAlong(slid, loads.view()).driven);
    TakeOutSharesAlong({&slid}, loads.view());
    EXPECT_NEAR(loads.at[0][MoveX], 10, 1e-6);
    EXPECT_NEAR(loads.at[2][MoveX], -10, 1e-6);
    EXPECT_NEAR(workAlong(slid, loads), 0, 1e-15);
}

TEST(LoadsOnFreeMotions, EveryMotionThatMovesAJointIsLeftWithoutWork)
{
    // One joint, the beam's tip, loaded along the line 5e-7 rad off it and with a moment of rounding about
    // it: the turn in plan and the spin both move it, and both lose their work together.
    Loads loads;
    loads.at[2] = {5, 5 * 5e-7, 0, 1e-10, 0, 0};
    const FreeMotion turn = turnInPlan(), spun = spin(0);
    ASSERT_FALSE(JudgeLoadsAlong(turn, loads.view()).driven);
    ASSERT_FALSE(JudgeLoadsAlong(spun, loads.view()).driven);
    TakeOutSharesAlong({&turn, &spun}, loads.view());
    EXPECT_NEAR(workAlong(turn, loads), 0, 1e-18);
    EXPECT_NEAR(workAlong(spun, loads), 0, 1e-24);
    EXPECT_EQ(loads.at[2][MoveX], 5) << "the load along the line stays";
}

// The load named for a driven motion: each member's loads are one load, each joint's own another; the one
// whose work along the motion is largest in size, the joint where it does most and the direction there.
TEST(LoadsOnFreeMotions, TheLoadNamedIsTheOneThatDoesMostWorkAndTheJointItLoadsMost)
{
    struct Case {
        const char* what;
        std::vector<LoadWork> parts;  // member, joint, direction, work
        DrivingLoad named;            // member, joint, direction
    };
    const Case cases[] = {
        {"member 5's −4 beside member 3's 2 and joint 4's own 1", {{3, 1, 2, 2.0}, {5, 2, 3, -4.0}, {0, 4, 1, 1.0}}, {5, 2, 3}},
        {"joint 4's own 7 beside the members' 2 and −4", {{3, 1, 2, 2.0}, {5, 2, 3, -4.0}, {0, 4, 1, 7.0}}, {0, 4, 1}},
        // Member 5 does −1 at joint 1 and −2.5 − 0.5 = −3 at joint 2, most along direction 2 there.
        {"a member's load over two joints", {{5, 1, 1, -1.0}, {5, 2, 2, -2.5}, {5, 2, 6, -0.5}}, {5, 2, 2}},
        // Each joint's load is its own: joint 7's −5 is more than joint 2's 3, though they add up to −2.
        {"two joints' own loads", {{0, 2, 1, 3.0}, {0, 7, 1, -5.0}}, {0, 7, 1}},
        // Member 3's loads balance along the motion (5 and −5): joint 4's 0.5 drives it.
        {"a member's loads that balance", {{3, 1, 3, 5.0}, {3, 2, 3, -5.0}, {0, 4, 2, 0.5}}, {0, 4, 2}},
        // A moment about the line at the middle joint of a beam spinning about it: the moment's joint, RX
        // (direction 4), though the spin turns every joint alike.
        {"a moment driving a spin", {{0, 2, 4, 1.0}}, {0, 2, 4}},
        {"no load", {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const DrivingLoad named = DrivingLoadOf(c.parts);
        EXPECT_EQ(named.member, c.named.member) << c.what;
        EXPECT_EQ(named.joint, c.named.joint) << c.what;
        EXPECT_EQ(named.direction, c.named.direction) << c.what;
    }
}

}  // namespace
}  // namespace platform::mechanics
