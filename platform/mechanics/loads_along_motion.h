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
    // Where the joint moves without turning (a hinged or truss joint): the turn of the element at it that
    // gives its force the most to do when the typing moves it (of FreeMotion::pivots); none where not known.
    Vector3 pivot{};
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
// line or plane may stand off it by that tilt. At a joint the motion moves by more than its lever
// (TypingAtJoints: twice the tolerance times the turn of what moves it), a force does work up to its part
// square to that turn's axis times the lever, whatever the axes: the same at any bearing and slope. A load
// typed along a line a structure may turn about drives nothing while it stands off the line by less than
// twice the tolerance over its distance from the turn's centre (2e-4 rad at the end of a 10 m beam typed
// to the millimetre, 4e-4 rad at the hinge of a chain of two 5 m members, in plan or in its vertical
// plane), and drives the turn beyond; a load along the turn's axis does nothing (a vertical load along a
// turn in plan); where no turn moves the joint (a slide), the force's part square to Z against the move's
// part square to Z, and its part along Z against the move's along Z. A moment typed at the joint does work
// up to its size times the tilt of twice the tolerance over the shortest element, measured so by its parts
// square to Z and along Z. A load at a joint the motion moves only through its lever, which the run took
// as meant (a kink beyond the tolerance), drives it whatever its size.
MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

// Whether `part` is no more than the rounding single precision leaves of a load whose largest part is
// `largest` (LoadRounding of it): a fixed-end force turned to global axes keeps some 1e-7 of itself on an
// axis it is square to. Such a part does no more along a direction without stiffness than along a free
// motion, by the same rule.
bool WithinLoadRounding(double part, double largest);

// The same rounding joint by joint: the most work the rounding and typing of each joint's loads can do
// along the motion (JudgeLoadsAlongMotion's rounding is their sum).
std::vector<double> RoundingAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

// What the typing does at one joint of a motion. It moves the joints by up to the tolerance, and the
// motion moves the joint then by the turn of what moves it times twice that (an element's two ends): its
// own turn where it turns with the motion, else its pivot's (a hinged or truss joint), at least the
// motion's largest move over the part's length. `lever` is that (m of move); `axis` the unit axis of the
// turn, none where no turn beyond the motion's rounding moves the joint (a slide). A joint the motion
// moves by no more than its lever stands on that lever: what its loads do along the motion is their
// lever's, not their direction's.
struct JointTyping {
    double lever = 0;
    Vector3 axis{};
};
std::vector<JointTyping> TypingAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

}  // namespace platform::mechanics
