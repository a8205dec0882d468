// Whether loads drive a free motion, each judged by its kind and axis, on motions worked out by hand: a
// beam of 5 m along X turning in plan about a pin at the origin (the tip moves 5 across per unit turn),
// the same beam spinning about its line, and an L-shaped part turning in plan as one rigid body. The
// typing tolerance is 0.1 mm and the shortest element 1 m: a move of 2e-4 per unit turn and a tilt of
// 2e-4 are what the tolerance alone gives.

#include "spaceframe/analysis/mode_load_work.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr double MoveLever = 2e-4, TurnAngle = 2e-4;
const Vector3 acrossX{0, 1, 0};  // the normal of the vertical plane through a line along X

struct Case {
    std::string name;
    FreeMotionKind kind;
    std::vector<JointWork> joints;
    bool driven;
};

// The tip of the beam turning in plan by a unit turn: it moves 5 across, turns 1 about Z; `offLine` is how
// far the joint stands off the line (it then moves along X by that much).
JointWork tip(const Vector3& force, const Vector3& moment = {}, double offLine = 0)
{
    return {force, moment, {-offLine, 5, 0}, {0, 0, 1}, acrossX};
}

// A joint of the beam spinning about its line by a unit turn.
JointWork spinning(const Vector3& force, const Vector3& moment) { return {force, moment, {0, 0, 0}, {1, 0, 0}, acrossX}; }

TEST(ModeLoadWork, EachLoadIsJudgedByItsOwnKindAndAxis)
{
    const std::vector<Case> cases = {
        // 10 t across does 50 units of work; the thrust along X none (the tip moves across only), and
        // never hides the force across.
        {"10 t across beside 1e6 t along", FreeMotionKind::AcrossPlane, {tip({1e6, 10, 0})}, true},
        {"1e6 t along alone", FreeMotionKind::AcrossPlane, {tip({1e6, 0, 0})}, false},
        // A joint 0.05 mm off the line moves 5e-5 along it: the thrust does 50 units of work, all rounding.
        {"1e6 t along a joint 0.05 mm off the line", FreeMotionKind::AcrossPlane, {tip({1e6, 0, 0}, {}, 5e-5)}, false},
        // Equal and opposite pulls across at two joints moving alike balance along the motion.
        {"pulls that balance", FreeMotionKind::AcrossPlane, {tip({0, 10, 0}), tip({0, -10, 0})}, false},
        // A load down turned to global axes leaves some 1e-16 of it across: no load.
        {"cosine residue across", FreeMotionKind::AcrossPlane, {tip({0, 5 * 6e-17, 5})}, false},
        // A moment about the vertical turns with the motion (it is in the motion's turn about Z, across
        // the plane's normal), 0.012 units of work beside a moment of 5 tm about the line.
        {"0.012 tm about the vertical", FreeMotionKind::AcrossPlane, {tip({0, 0, 10}, {5, 0, 0.012})}, true},
        // A spin moves no joint: forces are rounding; a torque about the line drives it.
        {"torque beside 1e4 t along", FreeMotionKind::Spin, {spinning({1e4, 0, 0}, {0.012, 0, 0})}, true},
        {"torque beside 1e6 t down", FreeMotionKind::Spin, {spinning({0, 0, 1e6}, {0.012, 0, 0})}, true},
        {"bending moment and force only", FreeMotionKind::Spin, {spinning({0, 0, 10}, {0, 5, 0})}, false},
        // End moments of 5 tm whose axes the tolerance tilts by 1e-4 about the line: rounding.
        {"bending moment tilted within the tolerance", FreeMotionKind::Spin, {spinning({}, {5e-4, 5, 0})}, false},
        // Torques that balance about the line at two joints.
        {"torques that balance", FreeMotionKind::Spin, {spinning({}, {0.5, 0, 0}), spinning({}, {-0.5, 0, 0})}, false},
        // An L in plan turning about the vertical through its pin by a unit turn: the joint at (3, 4)
        // moves (-4, 3). A force (3, 4) points away from the pin and does no work; (10, 0) does -40, beside
        // 1e6 t down; 0.5 t along X beside 1e6 t down is within the forces' rounding there (1e-6 of them).
        {"force through the pivot", FreeMotionKind::Whole, {{{3, 4, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}, {}}}, false},
        {"force about the pivot", FreeMotionKind::Whole, {{{10, 0, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}, {}}}, true},
        {"force within the rounding of 1e6 t", FreeMotionKind::Whole, {{{0.5, 0, 1e6}, {}, {-4, 3, 0}, {0, 0, 1}, {}}}, false},
    };
    for (const Case& c : cases) {
        const LoadWorkVerdict verdict = JudgeLoadsAlongMotion(c.joints, c.kind, MoveLever, TurnAngle);
        EXPECT_EQ(verdict.Driven, c.driven) << c.name;
        if (c.driven)
            continue;
        // What the loads do along the motion is within what the verdict allows them without driving it.
        double work = 0;
        for (const JointWork& j : c.joints)
            for (std::size_t k = 0; k < 3; ++k)
                work += j.Force[k] * j.Move[k] + j.Moment[k] * j.Turn[k];
        EXPECT_LE(std::fabs(work), verdict.Rounding * (1 + 1e-12)) << c.name;
    }
}

}  // namespace
}  // namespace kiv3d
