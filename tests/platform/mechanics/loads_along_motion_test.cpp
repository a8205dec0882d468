// Whether loads drive a free motion, on motions worked out by hand: a beam of 5 m along X turning in plan
// about a pin at the origin (the tip moves 5 across per unit turn), the same beam spinning about its line,
// and an L-shaped part turning in plan as one rigid body. The typing tolerance is 0.1 mm and the shortest
// element 1 m: a move of 2e-4 per unit turn and a tilt of 2e-4 are what the tolerance alone gives. The
// loads' rounding is 16 units of single precision (about 1e-6) of each load's size times the motion there.

#include "platform/mechanics/loads_along_motion.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace platform::mechanics {
namespace {

using thresholds::DoubleUnit;
using thresholds::LoadRounding;
using thresholds::MotionRoundingUnits;

constexpr double Tolerance = 1e-4, Shortest = 1, PartLength = 5;

struct Case {
    std::string name;
    std::vector<JointLoadAlongMotion> joints;
    bool driven;
    double work;  // by hand
};

// The tip of the beam turning in plan by a unit turn: it moves 5 across and turns 1 about Z; `offLine` is
// how far the joint stands off the line (it then moves along X by that much).
JointLoadAlongMotion tip(const Vector3& force, const Vector3& moment = {}, double offLine = 0)
{
    return {force, moment, {-offLine, 5, 0}, {0, 0, 1}};
}

// The tip of the beam laid at 45° in plan turning by a unit turn, loaded with 1e4 t on a bearing δ off it.
JointLoadAlongMotion skewTip(double delta)
{
    const double b = 0.7853981633974483 + delta;
    return {{1e4 * std::cos(b), 1e4 * std::sin(b), 0}, {}, {-5 * std::sqrt(0.5), 5 * std::sqrt(0.5), 0}, {0, 0, 1}};
}

// A joint of the beam laid at 45° in plan spinning about its line by a unit turn, with a moment of 5 tm on a
// bearing δ off square to it: typed at the joint along the axes, or the end moment of a member load.
JointLoadAlongMotion skewSpinning(double delta, bool typedAtTheJoint)
{
    const double b = 0.7853981633974483 + delta, r = std::sqrt(0.5);
    const Vector3 moment{-5 * std::sin(b), 5 * std::cos(b), 0};
    JointLoadAlongMotion j{{0, 0, 10}, moment, {0, 0, 0}, {r, r, 0}};
    if (typedAtTheJoint)
        j.typedMoment = {std::fabs(moment[0]), std::fabs(moment[1]), 0};
    return j;
}

// A joint of the beam spinning about its line by a unit turn.
JointLoadAlongMotion spinning(const Vector3& force, const Vector3& moment) { return {force, moment, {0, 0, 0}, {1, 0, 0}}; }

TEST(LoadsAlongMotion, EachLoadIsJudgedByItsOwnKindAndAxis)
{
    const std::vector<Case> cases = {
        // 100 t across does 500 units of work; the thrust along X none (the tip moves across only). The thrust
        // may stand off the line by the tilt the tolerance gives it there (2e-4 over 5 m): 1e6 · 2e-4 = 200,
        // beside its rounding (1e6 · 5 · 1e-6 = 4.8), which 100 t across (1e-4 of the thrust) exceeds and
        // 10 t across (1e-5 of it, 50 units of work) does not: that is a thrust typed along a line the typing
        // knows to 4e-5.
        {"100 t across beside 1e6 t along", {tip({1e6, 100, 0})}, true, 500},
        {"10 t across beside 1e6 t along", {tip({1e6, 10, 0})}, false, 50},
        {"1e6 t along alone", {tip({1e6, 0, 0})}, false, 0},
        // A joint the run laid on the line moves only across: the thrust does no work.
        {"1e6 t along at a joint laid on the line", {tip({1e6, 0, 0}, {}, 0)}, false, 0},
        // A kink of 1.7 mm beyond the tolerance is meant: the joint moves 1.7e-3 down per unit turn of a spin
        // about the line of the ends, and 10 t down there does 0.017 of work, beside no rounding of its own.
        {"10 t down at a kink beyond the tolerance", {{{0, 0, -10}, {}, {0, 0, 1.7e-3}, {1, 0, 0}}}, true, -0.017},
        // Equal and opposite pulls across at two joints moving alike balance along the motion.
        {"pulls that balance", {tip({0, 10, 0}), tip({0, -10, 0})}, false, 0},
        // A load down turned to global axes leaves some 1e-16 of it across: no load.
        {"cosine residue across", {tip({0, 5 * 6e-17, 5})}, false, 1.5e-15},
        // A moment about the vertical turns with the motion: 0.012 units of work beside a moment of 5 tm
        // about the line and 10 t down.
        {"0.012 tm about the vertical", {tip({0, 0, 10}, {5, 0, 0.012})}, true, 0.012},
        // A spin moves no joint: forces do nothing; a torque about the line drives it.
        {"torque beside 1e4 t along", {spinning({1e4, 0, 0}, {0.012, 0, 0})}, true, 0.012},
        {"torque beside 1e6 t down", {spinning({0, 0, 1e6}, {0.012, 0, 0})}, true, 0.012},
        {"bending moment and force only", {spinning({0, 0, 10}, {0, 5, 0})}, false, 0},
        // End moments of 5 tm about an axis square to the laid line, rounded in single precision (3e-7 of
        // them along the line): rounding.
        {"bending moment rounded along the line", {spinning({}, {1.5e-6, 5, 0})}, false, 1.5e-6},
        // A moment of 5 tm typed square to a beam at 45° whose laid line the tolerance tilts by 1e-4: it
        // does 5 · sin 1e-4 = 5e-4 along the spin, within the tilt's 5 · √2 · 2e-4 = 1.4e-3. The same moment
        // as the end moment of a member load, worked out on the laid line, leaves only its rounding along it
        // (5e-6): 5e-4 is a torque about the line.
        {"moment typed at the joint tilted 1e-4 off square", {skewSpinning(1e-4, true)}, false, -5 * std::sin(1e-4)},
        {"member load's end moment 1e-4 off square", {skewSpinning(1e-4, false)}, true, -5 * std::sin(1e-4)},
        // Torques that balance about the line at two joints.
        {"torques that balance", {spinning({}, {0.5, 0, 0}), spinning({}, {-0.5, 0, 0})}, false, 0},
        // An L in plan turning about the vertical through its pin by a unit turn: the joint at (3, 4)
        // moves (-4, 3). A force (3, 4) points away from the pin and does no work; (10, 0) does -40, beside
        // 1e6 t down; 0.5 t along X beside 1e6 t down (-2) is within the forces' rounding there (4.8).
        {"force through the pivot", {{{3, 4, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}}}, false, 0},
        {"force about the pivot", {{{10, 0, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}}}, true, -40},
        {"force within the rounding of 1e6 t", {{{0.5, 0, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}}}, false, -2},
        // The beam at 45° in plan: its tip moves 5 across, (-3.536, 3.536). 1e4 t typed on the bearing of the
        // beam as the user meant it is tilted from the line of its typed joints by δ: it does 1e4 · 5 · sin δ.
        // The tolerance's lever (2e-4 per unit turn) on the force as a whole allows 1e4 · 2e-4 = 2 and the
        // rounding 0.05: a tilt of 0.3e-4 (1.5) is the structure's typing, 1e-4 (5) is a load.
        {"load tilted 0.3e-4 off a skew beam", {skewTip(0.3e-4)}, false, 1e4 * 5 * std::sin(0.3e-4)},
        {"load tilted 1e-4 off a skew beam", {skewTip(1e-4)}, true, 1e4 * 5 * std::sin(1e-4)},
        // Along an axis alike: 0.5 t across a beam along X beside 1e4 t along it (a tilt of 5e-5) is a load
        // across (2.5 units of work against 2 of tilt and 0.05 of rounding).
        {"load across a beam along X beside 1e4 t along", {tip({1e4, 0.5, 0})}, true, 2.5},
        // A kink: a joint 0.15 mm off the line of a spin, within the lever of 2e-4 the tolerance gives,
        // moves only through that lever, which the run took as meant: 10 t down there drives the spin.
        {"10 t down at a kink within the lever", {{{0, 0, -10}, {}, {0, 0, 1.5e-4}, {1, 0, 0}}}, true, -1.5e-3},
    };
    for (const Case& c : cases) {
        const MotionLoadVerdict verdict = JudgeLoadsAlongMotion(c.joints, {Tolerance, Shortest, PartLength, 0});
        EXPECT_EQ(verdict.driven, c.driven) << c.name;
        EXPECT_NEAR(verdict.work, c.work, 1e-9 * (1 + std::fabs(c.work))) << c.name;
        if (!c.driven)
            EXPECT_LE(std::fabs(verdict.work), verdict.rounding) << c.name;
    }
}

// A beam of 5 m on a bearing β in plan turning about its pin: its tip moves 5 across per unit turn. 1e4 t at
// the tip typed on the bearing β + δ does 1e4 · 5 · sin δ of work, against the tilt the tolerance gives the
// force as a whole (1e4 · 2e-4 = 2) and its rounding (0.05), at any bearing: along an axis, a hair off it,
// skew or square to it, a load 0.3e-4 off the line is the typing and 1e-4 off it drives the turn. Measured
// axis by axis the allowance was 1e4 · (|cos β| + |sin β|) · 2e-4 where the tip's move had a part on each
// axis and none on an axis it had no part on, so that along X a load 1e-5 off the line was refused and at
// 33.7° one 0.5e-4 off ran.
TEST(LoadsAlongMotion, ALoadNearALineIsJudgedAlikeAtAnyBearing)
{
    for (const double bearing : {0.0, 1e-3, 0.01, 33.7, 45.0, 89.99, 90.0, 180.01}) {
        const double b = bearing * 0.017453292519943295;
        for (const auto& [delta, driven] : {std::pair{1e-6, false}, std::pair{1e-5, false}, std::pair{0.3e-4, false}, std::pair{1e-4, true},
                                            std::pair{1e-3, true}}) {
            SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°, load " << delta << " rad off the line");
            const JointLoadAlongMotion at{{1e4 * std::cos(b + delta), 1e4 * std::sin(b + delta), 0}, {}, {-5 * std::sin(b), 5 * std::cos(b), 0}, {0, 0, 1}};
            const MotionLoadVerdict verdict = JudgeLoadsAlongMotion({at}, {Tolerance, Shortest, PartLength, 0});
            EXPECT_EQ(verdict.driven, driven);
            EXPECT_NEAR(verdict.work, 1e4 * 5 * std::sin(delta), 1e-9 * 5e4);
            // The tilt's allowance, the load's rounding and what double precision leaves of the motion.
            EXPECT_NEAR(verdict.rounding, 2 + LoadRounding * 1e4 * 5 + MotionRoundingUnits * DoubleUnit * 1e4 * 5, 1e-12);
        }
    }
}

// The hinge of a chain of two 5 m members between pins, typed to 0.1 mm, its line on a slope σ and bearing
// β, moving by 1 square to the line, in plan or in the line's vertical plane. It turns with neither member;
// what moves it is the members' turn about their pins, 1/5 about the line crossed with the move (its pivot).
// The typing tilts that turn's lever by twice the tolerance: 2e-4 · 1/5 = 4e-5 of move, in any plane
// through the line. 20 t typed δ off the line towards the move does 20 · sin δ of work, against the tilt's
// 20 · 4e-5 = 8e-4, its rounding and what double precision leaves of the motion: 3e-5 off is the typing
// and 6e-5 off drives the motion, alike in plan and in the vertical plane, level, rising 1 mm over 10 m, at
// 5° and plumb, at any bearing. Measured with the load's vertical and horizontal parts apart, the load on
// the level chain had no allowance along its vertical move and was refused at 1e-6 off.
TEST(LoadsAlongMotion, ALoadNearAHingedLineIsJudgedAlikeAtAnySlopeAndBearing)
{
    const double degree = 0.017453292519943295;
    const MotionScale chain{Tolerance, 5, 10, 0};
    for (const double slope : {0.0, 1e-4, 5 * degree, 90 * degree})
        for (const double bearing : {0.0, 0.003 * degree, 33.7 * degree})
            for (const bool inPlan : {true, false})
                for (const auto& [delta, driven] : {std::pair{3e-5, false}, std::pair{6e-5, true}}) {
                    SCOPED_TRACE(::testing::Message() << "slope " << slope << " rad, bearing " << bearing << " rad, " << (inPlan ? "in plan" : "in its plane")
                                                      << ", load " << delta << " rad off the line");
                    const Vector3 line{std::cos(slope) * std::cos(bearing), std::cos(slope) * std::sin(bearing), std::sin(slope)};
                    const Vector3 move = inPlan ? Vector3{-std::sin(bearing), std::cos(bearing), 0}
                                                : Vector3{-std::sin(slope) * std::cos(bearing), -std::sin(slope) * std::sin(bearing), std::cos(slope)};
                    JointLoadAlongMotion hinge{Plus(Scaled(line, 20 * std::cos(delta)), Scaled(move, 20 * std::sin(delta))), {}, move, {}};
                    hinge.pivot = Scaled(Cross(line, move), 0.2);
                    const MotionLoadVerdict verdict = JudgeLoadsAlongMotion({hinge}, chain);
                    EXPECT_EQ(verdict.driven, driven);
                    EXPECT_NEAR(verdict.work, 20 * std::sin(delta), 1e-12);
                    EXPECT_NEAR(verdict.rounding, 20 * 4e-5 + LoadRounding * 20 + MotionRoundingUnits * DoubleUnit * 20, 1e-12);
                }
}

// The same hinge turning in plan (its pivot about the vertical): a vertical load does nothing along the
// move whatever the typing, and leaves 0.05 t across it (work 0.05) a load beside the 1e4 t (its rounding
// 1e4 · 9.5e-7 = 9.5e-3); weighed whole by the tilt it would allow 1e4 · 4e-5 = 0.4.
TEST(LoadsAlongMotion, AVerticalLoadGivesAHingeTurningInPlanNoAllowance)
{
    JointLoadAlongMotion hinge{{0, 0.05, 1e4}, {}, {0, 1, 0}, {}};
    hinge.pivot = {0, 0, 0.2};
    const MotionLoadVerdict verdict = JudgeLoadsAlongMotion({hinge}, {Tolerance, 5, 10, 0});
    EXPECT_TRUE(verdict.driven);
    EXPECT_NEAR(verdict.work, 0.05, 1e-12);
    EXPECT_NEAR(verdict.rounding, 0.05 * 4e-5 + LoadRounding * std::hypot(0.05, 1e4) + MotionRoundingUnits * DoubleUnit * std::hypot(0.05, 1e4), 1e-12);
}

}  // namespace
}  // namespace platform::mechanics

namespace platform::mechanics {
namespace {

// A portal of a 5 m beam on two 3 m columns, pinned at its feet, free to turn about the line of its feet,
// typed to the millimetre (t = 1 mm) on a bearing β: its knee 3 m up moves 3 square to its plane per unit
// turn and turns with it (axis along the feet's line). 2 t typed along the beam, δ off it in plan, does
// 2 · 3 · sin δ of work. The typing moves the feet by up to t, so the line they set turns by 2t/5 = 4e-4
// (the axis's tilt): the load along the axis does up to 2 · 3 · 4e-4 = 2.4e-3 of work; the knee's own
// place, 2t · 1 = 2e-3 of lever on the load's part square to the axis, 2 · sin δ · 2e-3; and the load typed
// to the thousandth stands up to TypedLoadOff(3) = 8.66e-4 t off the one meant: 8.66e-4 · 3 = 2.6e-3. A load
// 5e-4 rad off (3e-3 of work) is the typing at every bearing; 2e-3 rad off (1.2e-2) drives the turn. Weighed
// by the lever alone the load along the axis had no allowance, and 2 t typed along the beam at 33.7° (its
// components to the thousandth, 2.6e-4 rad off) was refused.
TEST(LoadsAlongMotion, ALoadAlongTheAxisOfAPortalsTurnIsJudgedByTheAxisTiltAndItsDigits)
{
    const double t = 1e-3, tilt = 2 * t / 5, partLength = std::sqrt(34.0);
    const MotionScale portal{t, 3, partLength, 0, tilt};
    for (const double bearing : {0.0, 0.003, 1.0, 33.7, 45.0, 90.0, 212.4})
        for (const auto& [delta, driven] : {std::pair{0.0, false}, std::pair{2.6e-4, false}, std::pair{5e-4, false}, std::pair{2e-3, true}, std::pair{-2e-3, true}}) {
            SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°, load " << delta << " rad off the beam");
            const double b = bearing * 0.017453292519943295;
            JointLoadAlongMotion knee{{2 * std::cos(b + delta), 2 * std::sin(b + delta), 0}, {}, {3 * std::sin(b), -3 * std::cos(b), 0}, {std::cos(b), std::sin(b), 0}};
            knee.forceTyping = TypedLoadOff(3);
            const MotionLoadVerdict verdict = JudgeLoadsAlongMotion({knee}, portal);
            EXPECT_EQ(verdict.driven, driven);
            EXPECT_NEAR(verdict.work, -6 * std::sin(delta), 1e-12);
            const double byHand = 2 * std::fabs(std::sin(delta)) * 2 * t + 2 * std::cos(delta) * 3 * tilt + TypedLoadOff(3) * 3 + LoadRounding * 2 * 3 +
                                  MotionRoundingUnits * DoubleUnit * 2 * partLength;
            EXPECT_NEAR(verdict.rounding, byHand, 1e-12);
        }
}

// A load typed component by component to the thousandth stands up to half a thousandth on each component
// off the one meant: √3 · 5e-4 in space, √2 · 5e-4 for a force in a plane, 5e-4 for a moment about its
// normal; a load typed as none is none.
TEST(LoadsAlongMotion, ALoadTypedToItsDigitsIsKnownToHalfAThousandthOnEachComponent)
{
    EXPECT_NEAR(TypedLoadOff(3), 5e-4 * std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(TypedLoadOff(2), 5e-4 * std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(TypedLoadOff(1), 5e-4, 1e-15);
    const TypedJointLoad force = TypedAsComponents({1.664, 1.109, 0}, {}, 3, 3);
    EXPECT_NEAR(force.forceTyping, TypedLoadOff(3), 1e-15);
    EXPECT_EQ(force.momentTyping, 0);
    const TypedJointLoad moment = TypedAsComponents({}, {0, 0, -2}, 2, 1);
    EXPECT_EQ(moment.forceTyping, 0);
    EXPECT_NEAR(moment.momentTyping, 5e-4, 1e-15);
    EXPECT_EQ(moment.momentSizes[2], 2);
    const TypedJointLoad both = Plus(force, moment);
    EXPECT_NEAR(both.forceTyping + both.momentTyping, TypedLoadOff(3) + 5e-4, 1e-15);
    // A component is typed to the thousandth, or to the finer digits it shows, as stored in single precision.
    struct Unit {
        float value;
        double unit;
    };
    for (const Unit& u : {Unit{2, 1e-3}, Unit{-1.664f, 1e-3}, Unit{0.1f, 1e-3}, Unit{1e4f, 1e-3}, Unit{0.0006f, 1e-4}, Unit{-2.5e-5f, 1e-6}, Unit{0, 0}})
        EXPECT_NEAR(TypedUnitOf(u.value), u.unit, 1e-12 * u.unit) << u.value;
    // Worked out, not typed (2 t at 33.7° as single precision keeps it): no more than its own last digits.
    EXPECT_LT(TypedUnitOf(float(2 * std::cos(33.7 * 0.017453292519943295))), 1e-6);
    // 0.0006 t across a line is a load, typed to 1e-4: it stands up to 8.7e-5 t from the one meant.
    EXPECT_NEAR(TypedAsComponents({0, 0, 0.0006f}, {}, 3, 3).forceTyping, 5e-5 * std::sqrt(3.0), 1e-12);
}

// The digits of a load do work along a motion whatever its direction: a beam along Y on rollers sliding along
// X (every joint moves 1, no turn moves it), 2 t meant along the beam, typed at a skew bearing so that 1e-3
// t of it stands across the beam: 1e-3 of work, beyond the slide's lever (2 t · 2 · 1e-3 · 1/10 = 4e-4)
// but within it and the digits' 8.66e-4. 2e-3 t across drives the slide.
TEST(LoadsAlongMotion, TheDigitsOfALoadAllowItsWorkAlongASlide)
{
    for (const auto& [across, driven] : {std::pair{1e-3, false}, std::pair{2e-3, true}}) {
        JointLoadAlongMotion end{{across, 2, 0}, {}, {1, 0, 0}, {}};
        end.forceTyping = TypedLoadOff(3);
        const MotionLoadVerdict verdict = JudgeLoadsAlongMotion({end}, {1e-3, 5, 10, 0});
        EXPECT_EQ(verdict.driven, driven) << across << " t across";
        EXPECT_NEAR(verdict.work, across, 1e-15);
    }
}

}  // namespace
}  // namespace platform::mechanics
