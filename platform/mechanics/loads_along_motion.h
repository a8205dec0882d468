#pragma once
// Whether the loads drive a free motion: their work along it against what their rounding, the motion's
// own rounding and the typing of the structure can do there.

#include "platform/mechanics/vector3.h"

#include <vector>

namespace platform::mechanics {

// The loads at one joint of a free motion, and the joint's part of the motion (any scale), global axes.
struct JointLoadAlongMotion {
    Vector3 force{}, moment{}, move{}, turn{};
    // The sizes of the moments typed as the joint's own loads, axis by axis: only a moment typed along an
    // axis stands on the tilt the typing gives the structure. The end moments of member loads are worked
    // out on the joints' places as the run laid them, square to the laid line, and leave only their rounding
    // along a spin about it.
    Vector3 typedMoment{};
};

// What the motion's part knows of its typing and its scale (m).
struct MotionScale {
    double tolerance = 0;   // TypingTolerance
    double shortest = 1;    // the shortest element
    double partLength = 1;  // a length of the part that turns a motion of moves alone into a turn
    double reach = 0;       // the farthest coordinate of its joints
};

struct MotionLoadVerdict {
    double work = 0;      // the loads' work along the motion
    double rounding = 0;  // the most work their rounding and typing can do along it
    bool driven = false;
};

// Rounding: a few units of single precision (loads and coordinates are stored so) of each load's size times
// the motion's size at its joint (the cos 90° residue of a load turned across a member); and the loads'
// sizes times what double precision leaves of the motion itself, worked out from places `reach` out over
// elements `shortest` long. Typing: the typing tolerance tilts the structure, so a load meant along its
// line or plane may stand off it by that tilt; at a joint the motion moves by more than twice the tolerance
// times its turn (the lever the tolerance gives), a force does work up to its size times that lever, and a
// moment typed at the joint up to its size times the tilt of twice the tolerance over the shortest element;
// each measured by its part square to Z against the motion's part square to Z, and by its part along Z
// against the motion's along Z. So the allowance is the same at any bearing (about Z): a load typed along a
// line a structure may turn about drives nothing while it stands off the line by less than twice the
// tolerance over its distance from the turn's centre (2e-4 rad at the end of a 10 m beam typed to the
// millimetre), and drives the turn beyond; a vertical load does nothing along a turn in plan; and a load at
// a joint the motion moves only through a lever the run took as meant (a kink beyond the tolerance) drives
// it whatever its size.
MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

// Whether `part` is no more than the rounding single precision leaves of a load whose largest part is
// `largest` (LoadRounding of it): a fixed-end force turned to global axes keeps some 1e-7 of itself on an
// axis it is square to. Such a part does no more along a direction without stiffness than along a free
// motion, by the same rule.
bool WithinLoadRounding(double part, double largest);

// The same rounding joint by joint: the most work the rounding and typing of each joint's loads can do
// along the motion (JudgeLoadsAlongMotion's rounding is their sum).
std::vector<double> RoundingAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

// The lever the typing gives the motion's joints (m of move): twice the tolerance times the motion's turn
// (its largest turn of a joint, or of an element where it turns none: its largest move over the part's
// length). A joint the motion moves by no more stands on that lever: what its loads do along the motion is
// their lever's, not their direction's.
double TypingLever(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

}  // namespace platform::mechanics
