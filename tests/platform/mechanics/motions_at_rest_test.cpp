// Where a solution rests along the free motions that held it: the amount of each motion taken out is its
// least-squares part, measured by the joints' moves, and by their turns for a spin, which moves no joint
// further than the joints stand off its axis.
//
// The beam: joints at 0, 5 and 10 m along X, its middle joint `off` above the line of the others. Its spin
// about X turns every joint by 1 and moves the middle one by (1, 0, 0) × (0, 0, off) = (0, −off, 0); its slide
// along X moves every joint by 1. Coordinates: joint i, direction d (0..2 moves, 3..5 turns) at 6i + d.

#include "platform/mechanics/motions_at_rest.h"

#include "platform/mechanics/frame_structure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform::mechanics {
namespace {

MotionCoordinates spin(double off)
{
    MotionCoordinates m;
    m.moves = {{6 + 1, -off}};
    m.turns = {{3, 1.0}, {6 + 3, 1.0}, {12 + 3, 1.0}};
    return m;
}

MotionCoordinates slide()
{
    MotionCoordinates m;
    m.moves = {{0, 1.0}, {6, 1.0}, {12, 1.0}};
    return m;
}

// A solution of the beam: it deflects sideways at its middle by 10 mm (its bending: no free motion), spins
// by `spun` and slides by `slid`.
std::vector<double> solution(double off, double spun, double slid)
{
    std::vector<double> u(18, 0.0);
    u[6 + 1] = 0.01 - off * spun;
    for (int i = 0; i < 3; ++i) {
        u[static_cast<std::size_t>(6 * i + 3)] = spun;
        u[static_cast<std::size_t>(6 * i)] = slid;
    }
    return u;
}

TEST(MotionsAtRest, MeasuresASpinWhoseJointsStandWithinRoundingOfItsAxisByItsTurns)
{
    // The middle joint 1e-10 m off the line, as single precision leaves a beam 19 km out that was not laid
    // (its offset below LaidAlready, 4.2e-8 m there): the spin moves it by 1e-10 per radian. Measured by
    // that move, the 10 mm deflection would read as a spin of 1e8 rad.
    const double off = 1e-10, offAxis = LaidAlready(26.0 / 12, 19000);
    ASSERT_LT(off, offAxis);
    for (const bool withSlide : {false, true}) {
        SCOPED_TRACE(withSlide ? "with its slide" : "alone");
        std::vector<MotionCoordinates> motions{spin(off)};
        if (withSlide)
            motions.push_back(slide());
        const MotionsAtRest rest(motions, offAxis);
        const std::vector<double> u = solution(off, 0.003, withSlide ? 0.02 : 0.0);
        const std::vector<double> amount = rest.Amounts([&u](std::size_t c) { return u[c]; });
        ASSERT_EQ(amount.size(), motions.size());
        EXPECT_NEAR(amount[0], 0.003, 1e-12);
        if (withSlide)
            EXPECT_NEAR(amount[1], 0.02, 1e-12);
    }
}

TEST(MotionsAtRest, MeasuresASpinWhoseJointsStandWithinTheTypingOfItsAxisByItsTurns)
{
    // A beam on two pins 8.7 m apart with an overhang to 26 m, 15 km out, not laid: its joints stand within
    // LaidAlready (3.3e-8 m) of the line that fits them, but its spin turns about the line of its pins, off
    // which its tip stands 6e-8 m. Measured by that move, its tip's 0.7 m deflection read as a spin of 1e7 rad
    // ("Joint 12 turns 2.9e+07 rad"). Within the part's typing tolerance (1.9 mm there) of its axis on the
    // whole, a combination is a spin, measured by its turns.
    const double off = 6e-8, tolerance = TypingTolerance(26.0 / 12, 15026);
    ASSERT_GT(off, LaidAlready(26.0 / 12, 15026));
    const MotionsAtRest rest({spin(off)}, tolerance);
    const std::vector<double> u = solution(off, 0.003, 0);
    const std::vector<double> amount = rest.Amounts([&u](std::size_t c) { return u[c]; });
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_NEAR(amount[0], 0.003, 1e-12);
}

TEST(MotionsAtRest, MeasuresAMotionThatMovesItsJointsByTheirMoves)
{
    // The middle joint 0.5 m off the line: a turn about X through the others moves it by 0.5 per radian, a
    // motion of the joints, and its least-squares part is measured by that move alone: the sideways 10 mm
    // and the turn's own 0.5 · 0.003 give (0.01 − 0.0015) / (−0.5) = −0.017.
    const double off = 0.5;
    const MotionsAtRest rest({spin(off)}, TypingTolerance(5, 10));
    const std::vector<double> u = solution(off, 0.003, 0);
    const std::vector<double> amount = rest.Amounts([&u](std::size_t c) { return u[c]; });
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_NEAR(amount[0], (0.01 - off * 0.003) / -off, 1e-12);
}

// Motions over coordinates 6i + d as above, on a beam in plan whose joints 0, 1, 2 are a hinged beam's
// (joint 1 its hinge) and joint 3 a truss joint of another kind; the part of each given beside it.
MotionCoordinates farHalfTurning()  // the half beyond the hinge turning in plan about it: joint 2 across
{
    MotionCoordinates m;
    m.moves = {{13, 1.0}};
    m.turns = {{11, 0.2}, {17, 0.2}};
    return m;
}
MotionCoordinates fold()  // the hinge across, the far end half as far
{
    MotionCoordinates m;
    m.moves = {{7, 1.0}, {13, 0.5}};
    m.turns = {{5, 0.2}, {11, -0.2}, {17, -0.2}};
    return m;
}
MotionCoordinates trussJointAcross()  // joint 3 across its plane, alone
{
    MotionCoordinates m;
    m.moves = {{19, 1.0}};
    return m;
}
MotionCoordinates spinAboutTheLine()  // the beam about its line: turns about X, square to the motions in plan
{
    MotionCoordinates m;
    m.turns = {{3, 1.0}, {9, 1.0}, {15, 1.0}};
    return m;
}

TEST(GroupsAtRest, JoinTheMotionsOfAPartThatAreNotSquareToEachOther)
{
    // The far half's turn and the fold both move the far end across (1 · 0.5): one group. The spin shares
    // the beam's joints but no coordinate with them, the truss joint nothing: each goes alone. A motion of
    // another part sharing the far half's coordinates goes alone too.
    const std::vector<MotionCoordinates> motions{farHalfTurning(), fold(), trussJointAcross(), spinAboutTheLine(), farHalfTurning()};
    const std::vector<int> partOf{0, 0, 0, 0, 1};
    const std::vector<std::vector<std::size_t>> groups = GroupsAtRest(motions, partOf);
    const std::vector<std::vector<std::size_t>> expected{{0, 1}, {2}, {3}, {4}};
    EXPECT_EQ(groups, expected);
}

TEST(GroupsAtRest, PutAtRestOneAfterTheOtherGiveWhatAllAtOnceGives)
{
    // A solution with a part along every motion and a deformation of its own (joint 2 up, joint 1 along X):
    // what is left of it once each group is put at rest in turn is what putting them all at rest together
    // leaves. Put at rest apart, the far half's turn (taking the far end's 0.4 − 0.7 · 0.5 = 0.05 across)
    // and then the fold (taking (−0.7 + 0.5 · 0) / 1.25 = −0.56) would leave the hinge −0.14 across.
    const std::vector<MotionCoordinates> motions{farHalfTurning(), fold(), trussJointAcross(), spinAboutTheLine()};
    std::vector<double> u(24, 0.0);
    u[14] = 0.03;  // joint 2 up
    u[6] = 0.002;  // joint 1 along X
    const std::vector<double> parts{0.4, -0.7, 0.25, 0.01};
    for (std::size_t m = 0; m < motions.size(); ++m) {
        for (const auto& [c, v] : motions[m].moves)
            u[c] += parts[m] * v;
        for (const auto& [c, v] : motions[m].turns)
            u[c] += parts[m] * v;
    }
    auto putAtRest = [&motions](std::vector<double> v, const std::vector<std::vector<std::size_t>>& groups) {
        for (const std::vector<std::size_t>& group : groups) {
            std::vector<MotionCoordinates> of;
            for (const std::size_t m : group)
                of.push_back(motions[m]);
            const std::vector<double> amount = MotionsAtRest(of, 1e-3).Amounts([&v](std::size_t c) { return v[c]; });
            for (std::size_t x = 0; x < group.size(); ++x) {
                for (const auto& [c, w] : motions[group[x]].moves)
                    v[c] -= amount[x] * w;
                for (const auto& [c, w] : motions[group[x]].turns)
                    v[c] -= amount[x] * w;
            }
        }
        return v;
    };
    const std::vector<double> inGroups = putAtRest(u, GroupsAtRest(motions, {0, 0, 0, 0}));
    const std::vector<double> together = putAtRest(u, {{0, 1, 2, 3}});
    for (std::size_t c = 0; c < u.size(); ++c)
        EXPECT_NEAR(inGroups[c], together[c], 1e-15) << "coordinate " << c;
    // The deformation stays, and nothing moves joint 2 across, joint 1 across or joint 3.
    EXPECT_NEAR(together[14], 0.03, 1e-15);
    EXPECT_NEAR(together[6], 0.002, 1e-15);
    for (const std::size_t c : {7u, 13u, 19u})
        EXPECT_NEAR(together[c], 0, 1e-15) << "coordinate " << c;
    EXPECT_NEAR(putAtRest(u, {{0}, {1}, {2}, {3}})[7], -0.14, 1e-12) << "the hinge across, the fold put at rest apart";
}

}  // namespace
}  // namespace platform::mechanics
