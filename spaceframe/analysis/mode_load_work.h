#pragma once
// Whether the loads on a free motion's joints drive it, each load judged by its own kind (force or
// moment) and direction.
//
// A free motion does some work through the loads on its joints only because the joints stand off its line
// or plane within the typing tolerance: a joint off a beam's line moves a little as the beam spins about
// it, and a joint off a plane frame's plane moves a little along the plane as the frame moves across it.
// That work is rounding. A force is judged along each axis on its own, as it is typed: along an axis on
// which the motion moves its joint by more than the tolerance alone gives, it drives the motion when it
// stands above the rounding of the forces on the motion's joints. A moment drives it through the turns
// of the motion (about the line of a spin, about axes in the plane of a motion across a plane) when it
// stands above the rounding of the moments and the tilt the tolerance gives the elements' axes. So a
// larger load of the other kind (a torque beside a heavy force) or along another axis (10 t across a
// beam along X beside 1e6 t along it) does not hide it. A force along a skew line is typed on two axes
// that the motion both moves along, and its share of the tolerance then covers a load across the line
// of up to the tolerance over the part's length of it.

#include "spaceframe/analysis/vector3.h"

#include <vector>

namespace kiv3d {

enum class FreeMotionKind {
    Whole,        // a rigid motion of a part, or the motion of one joint: all of it is the motion
    Spin,         // turns about a line: the joints' moves are rounding
    AcrossPlane,  // moves across a plane: the moves along the plane and turns about its normal are rounding
};

// One joint of a free motion: its loads in one loading and its part of the motion (any scale), in global
// axes; `Normal` is the unit normal of its part's plane (for AcrossPlane).
struct JointWork {
    Vector3 Force{}, Moment{}, Move{}, Turn{}, Normal{};
};

struct LoadWorkVerdict {
    bool Driven = false;  // the loads drive the motion
    // The most the loads' work along the motion can be when they do not drive it: the work through the
    // moves the tolerance alone gives, and the uncertainty of the rest.
    double Rounding = 0;
};

// `moveLever` is how far the tolerance alone may move a joint in the motion (twice the tolerance × the
// largest turn); `turnAngle` how far it may tilt an element's axes, and with them its end moments (twice
// the tolerance over the shortest element).
LoadWorkVerdict JudgeLoadsAlongMotion(const std::vector<JointWork>& joints, FreeMotionKind kind, double moveLever,
                                      double turnAngle);

}  // namespace kiv3d
