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

TEST(MotionsAtRest, MeasuresAMotionThatMovesItsJointsByTheirMoves)
{
    // The middle joint 0.5 m off the line: a turn about X through the others moves it by 0.5 per radian, a
    // motion of the joints, and its least-squares part is measured by that move alone: the sideways 10 mm
    // and the turn's own 0.5 · 0.003 give (0.01 − 0.0015) / (−0.5) = −0.017.
    const double off = 0.5;
    const MotionsAtRest rest({spin(off)}, LaidAlready(5, 10));
    const std::vector<double> u = solution(off, 0.003, 0);
    const std::vector<double> amount = rest.Amounts([&u](std::size_t c) { return u[c]; });
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_NEAR(amount[0], (0.01 - off * 0.003) / -off, 1e-12);
}

}  // namespace
}  // namespace platform::mechanics
