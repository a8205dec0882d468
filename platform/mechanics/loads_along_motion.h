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
    // Where the joint moves about the line of joints the motion leaves still: that turn (FreeMotion::axisTurns),
    // which sets what the typing of its place does where it turns the joint further than its own turn or pivot.
    Vector3 axisTurn{};
    // How far the loads typed as the joint's own may stand from the loads meant by the digits they are typed
    // to (TypedLoadOff): the force (t) and the moment (tm). A member load's end forces have the direction its
    // member or the vertical gives them, and none.
    double forceTyping = 0, momentTyping = 0;
};

// What the motion's part knows of its typing and its scale (m).
struct MotionScale {
    double tolerance = 0;   // TypingTolerance, and on a laid part how far the laying moved its joints beside it
    double shortest = 1;    // the shortest element
    double partLength = 1;  // a length of the part that turns a motion of moves alone into a turn
    double reach = 0;       // the farthest coordinate of its joints
    // How far the typing may turn the axis of the motion's turns (rad, FreeMotion::axisTilt): 0 where the
    // supports' directions set it.
    double axisTilt = 0;
};

struct MotionLoadVerdict {
    double work = 0;      // the loads' work along the motion
    double rounding = 0;  // the most work their rounding and typing can do along it
    bool driven = false;
};

// Rounding: a few units of single precision (loads and coordinates are stored so) of each load's size times
// the motion's size at its joint (the cos 90° residue of a load turned across a member); and the loads'
// sizes times what double precision leaves of the motion itself, worked out from places `reach` out over
// elements `shortest` long. Typing, of the structure and of the loads, all in sizes (work, lengths and
// angles, never parts along global axes but where the supports' own directions set the motion's), so that
// the same structure and loads turned to any bearing are judged alike:
//  - The typing tolerance moves the joints: at a joint the motion moves by more than its lever
//    (JointTyping: twice the tolerance times the turn of what moves it), a force does work up to its part
//    square to that turn's axis times the lever. A load typed along a line a structure may turn about drives
//    nothing while it stands off the line by less than twice the tolerance over its distance from the turn's
//    centre (2e-4 rad at the end of a 10 m beam typed to the millimetre, 4e-4 rad at the hinge of a chain of
//    two 5 m members, in plan or in its vertical plane), and drives the turn beyond. Where the joint turns
//    about the line of joints the motion leaves still (axisTurn), what moves it turns by its move over its
//    distance from that line, whatever spin about a line through the joint its own turn carries: an arch
//    free to turn about its pins' line carries a load typed in its plane while the load stands off the plane
//    by less than twice the tolerance over its rise, whichever combination of its motions is judged and
//    however the plane is tilted.
//  - It tilts the turn's axis where two joints the motion leaves still set it (MotionScale::axisTilt): at a
//    joint that turns with the motion, a force's part along the axis does work up to that part times the
//    joint's move times the tilt. A portal free to turn about the line of its two pinned feet 5 m apart
//    carries a load typed along its beam (along that line) while the load stands off it by less than 2t/5.
//  - A joint load is typed to its digits (forceTyping, momentTyping): it does work up to those times the
//    motion's move (turn) at its joint, whatever its direction.
// A load along the turn's axis does nothing where the supports set the axis (a vertical load along a turn
// in plan on rollers); where no turn moves the joint (a slide), the force's part square to Z against the
// move's part square to Z, and its part along Z against the move's along Z. A moment typed at the joint does
// work up to its size times the tilt of twice the tolerance over the shortest element, measured so by its
// parts square to Z and along Z. A load at a joint the motion moves only through its lever, which the run
// took as meant (a kink beyond the tolerance), drives it whatever its size but for its digits.
MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

// Whether `part` is no more than the rounding single precision leaves of a load whose largest part is
// `largest` (LoadRounding of it): a fixed-end force turned to global axes keeps some 1e-7 of itself on an
// axis it is square to. Such a part does no more along a direction without stiffness than along a free
// motion, by the same rule.
bool WithinLoadRounding(double part, double largest);

// How far a load typed component by component to TypedLoad may stand from the load meant (t or tm): half the
// typed unit on each of its `components` (3 in space, 2 for a force in a plane, 1 for a moment about the
// plane's normal), however the load is turned.
double TypedLoadOff(int components);

// What a joint's own loads are typed as, in one loading: the sizes of their moments axis by axis
// (JointLoadAlongMotion::typedMoment) and how far their force and moment may stand from those meant
// (forceTyping, momentTyping).
struct TypedJointLoad {
    Vector3 momentSizes{};
    double forceTyping = 0, momentTyping = 0;
};
// The unit a load component is typed to: TypedLoad, or the finer unit of the decimals it needs beyond that
// (0.0006 t is typed to 1e-4 t), down to its single precision; none for none.
double TypedUnitOf(double value);
// A joint load typed as `force` and `moment` of `forceParts` and `momentParts` components (3 and 3 in space; 2
// and 1 in a plane), each to the coarsest unit its components show (TypedUnitOf): half that unit on each
// component, whatever its direction (TypedLoadOff for loads typed to the thousandth); a force or moment typed
// as none is none.
TypedJointLoad TypedAsComponents(const Vector3& force, const Vector3& moment, int forceParts, int momentParts);
// The same of two loads on one joint (two rows of one joint and loading).
TypedJointLoad Plus(const TypedJointLoad& a, const TypedJointLoad& b);

// What the typing does at one joint of a motion. It moves the joints by up to the tolerance, and the
// motion moves the joint then by the turn of what moves it times twice that (an element's two ends): its
// own turn where it turns with the motion, else its pivot's (a hinged or truss joint), at least the
// motion's largest move over the part's length. `lever` is that (m of move); `axis` the unit axis of the
// turn, none where no turn beyond the motion's rounding moves the joint (a slide); `ownTurn` whether that is
// the joint's own turn (the axis the still joints set). A joint the motion moves by no more than its lever
// stands on that lever: what its loads do along the motion is their lever's, not their direction's.
struct JointTyping {
    double lever = 0;
    Vector3 axis{};
    bool ownTurn = false;
};

// The allowance at each joint of a motion, worked out once for judging the loads and for taking their share
// out: the most work the rounding and typing of the joint's loads can do along the motion (JudgeLoadsAlong-
// Motion's allowance is their sum), and the typing there.
struct JointAllowance {
    double rounding = 0;
    JointTyping typing{};
};
std::vector<JointAllowance> AllowancesAtJoints(const std::vector<JointLoadAlongMotion>& joints, const MotionScale& scale);

}  // namespace platform::mechanics
