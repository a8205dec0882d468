#pragma once
// The loads of one loading along a structure's free motions, by one rule for both analyses: whether they
// drive each motion (JudgeLoadsAlongMotion), the member whose loads drive it most, and the share of the
// loads along the motions no load drives, which is taken out of the loads before the solution.
//
// Why the share goes. A load that drives no free motion still does a little work along it: what single
// precision and the typing leave of its part across a structure meant straight or flat (20 t along a beam
// typed to the millimetre at a bearing of 33.7° keeps some 1e-3 t across the line it is laid on). The
// restraint that holds the motion would carry that part, and the structure would bend under it between the
// restraint and the load (the beam 0.36 mm sideways, its unloaded members 0.00015 t of shear). The
// structure meant carries nothing of it: the share is taken out where it acts, so that each restraint
// carries nothing, and the solution is that of the loads as meant.
//
// Where it acts. Joint by joint, as the judgement counts the rounding (AllowancesAtJoints): the work a
// joint's loads do along a motion within that joint's own rounding is its rounding and is taken out there
// whole, so that each joint keeps its load as meant; what the work along the motion has beyond those
// (loads that balance each other along it, 10 t and −10 t along a beam on rollers, each far above its
// rounding and kept) is taken out of every loaded joint the motions move, by the least amounts of the
// changes below that leave each motion without work. At a joint, the change that takes a motion's share out
// has the direction the typing gives its loads there:
//  - where the motion moves the joint beyond the typing's lever (JointTyping), a force does work along it
//    by its direction, which the typing tilts: a force along the joint's move (the 1e-3 t across the beam's
//    line, whole; at the top of a column leaning a millimetre out of a frame's plane, the part across the
//    plane that puts its load along the column);
//  - where it moves the joint no further (on a line it spins about), a force does work by its lever, where
//    the typing left the joint: a moment about the joint's turn (a beam of short elements 5 km out, its
//    joints 0.3 mm off the line it spins about, loses the torque of its loads about that line, never the
//    loads);
//  - a moment does work by its direction: a moment about the joint's turn.
// The force is weighed by its square, the lever by the square of the force times the lever's, the moment
// by its square; where several motions move a joint, the change is the combination of theirs that takes
// each motion's share (a small system, one equation a motion). Motions that meet at no loaded joint are
// solved apart.

#include "platform/mechanics/free_motion_search.h"
#include "platform/mechanics/loads_along_motion.h"

#include <functional>
#include <map>
#include <vector>

namespace platform::mechanics {

// A program's loads of one loading, seen at the frame's joint directions (Direction: moves along and turns
// about the global axes; t and tm with one sign for all directions).
struct FrameLoads {
    // Whether the joint direction has an equation, on which a load acts.
    std::function<bool(int joint, int direction)> carried;
    // The load on a joint direction with an equation.
    std::function<double(int joint, int direction)> at;
    // Changes the load on a joint direction with an equation by `change`.
    std::function<void(int joint, int direction, double change)> add;
    // What the joint's own loads are typed as (JointLoadAlongMotion): the sizes of their moments axis by
    // axis, and how far their force and moment may stand from those meant by their digits.
    std::function<TypedJointLoad(int joint)> typed;
};

// The loads at the joints of `motion`, beside its move and turn there, joint by joint in the order of its
// terms.
std::vector<JointLoadAlongMotion> LoadsAlongMotion(const FreeMotion& motion, const FrameLoads& loads);

// Whether the loads drive `motion`: JudgeLoadsAlongMotion on its joints, at its part's scale.
MotionLoadVerdict JudgeLoadsAlong(const FreeMotion& motion, const FrameLoads& loads);

// The largest turn the typing can give a load against `motion` where it does work along it (rad): at each joint
// the motion moves beyond the lever the typing gives it, that lever over the move, and the tilt of the axis
// where the joint turns with the axis the still joints set (AllowancesAtJoints); at least an element's turn,
// twice the tolerance over the shortest element. What a run may take out of a structure's loads along the
// motion, by the judgement's own rule (a member's apex on a portal free about its pins' line: twice the
// tolerance over its height above that line).
double TypingTurnOfLoads(const FreeMotion& motion);

// A share of the loads taken out at a joint direction (the change made to the load there is −value).
struct LoadShare {
    int joint = 0;
    int direction = 0;
    double value = 0;
};

// Takes the share along `motions` (none of which the loads drive) out of the loads, as above, and returns
// it joint by joint.
std::vector<LoadShare> TakeOutSharesAlong(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads);

// Both in one pass over the motions' joints, each joint's allowance worked out once: whether the loads drive
// each motion (JudgeLoadsAlong), and, where they drive none, their share along the motions taken out of the
// loads (TakeOutSharesAlong) and returned (a loading that drives a motion refuses the run).
struct JudgedMotions {
    std::vector<char> driven;  // per motion
    std::vector<LoadShare> shares;
};
JudgedMotions JudgeAndTakeOutShares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads);

// The work of one load along a motion at one joint direction: `member` the member whose load it is (its span
// loads' fixed-end forces, its point loads on joints), 0 for the joint's own load.
struct LoadWork {
    int member = 0;
    int joint = 0;
    int direction = 0;  // the program's own numbering
    double work = 0;
};
// The load that drives a motion, and the joint it loads there: of the loads (each member's, each joint's own)
// the one whose work along the motion is largest, the joint where it does most, and the direction there. A
// refusal names these, not the joint the motion moves most (a moment on a beam's middle joint driving its
// spin, which turns all its joints alike). None (joint 0) where no load does work.
struct DrivingLoad {
    int member = 0;  // 0: the joint's own load
    int joint = 0;
    int direction = 0;
};
DrivingLoad DrivingLoadOf(const std::vector<LoadWork>& parts);

}  // namespace platform::mechanics
