#pragma once
// Shifting one joint in the plan or section view: rubber lines from its neighbours follow the pointer, and
// the target click moves it, carrying along the joints that lie on member lines ending at it. A joint
// shifted onto another joint is merged into it, so the model stays connected as it looks.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/view_gestures.h"

#include <vector>

namespace kiv3d {

struct ShiftLineAnchor {
    double X = 0, Y = 0;  // pixel of a neighbour of the shifted joint
};

// Makes pick.ActiveJoint the joint CurrentRecord names and returns the fixed ends of its rubber lines: one
// per distinct neighbour pixel (within 0.1 px), however many there are. In the plan only line members count,
// in the section view only neighbours on the section plane.
std::vector<ShiftLineAnchor> ShowJointMoveLines(ProgramState& s, CursorPickState& pick, GestureViewKind view);

enum class JointShiftOutcome {
    Moved,
    Merged,   // it landed on another joint (within 0.01 m) and was merged into it
    Refused,  // the merge would join a member's two ends: nothing changed (message shown)
    NoJoint,  // ActiveJoint names no joint
};

// Moves pick.ActiveJoint to the snapped point of the click (px, py), then purges unused joints, redraws and
// ends the command.
JointShiftOutcome MoveJointToPoint(ProgramState& s, CursorPickState& pick, GestureViewKind view, double px,
                                   double py);

}  // namespace kiv3d
