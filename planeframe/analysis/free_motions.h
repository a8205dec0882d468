#pragma once
// What a motion without stiffness does to a plane frame: it moves one joint alone, it moves the
// whole structure as one rigid body (which its supports leave free: a beam on two rollers sliding
// along X, a beam on an elastic foundation with no support), or it moves parts of the structure
// against each other (a mechanism: a sway of hinged columns, a folding chain).

#include <span>
#include <vector>

#include "planeframe/analysis/skyline_profile.h"
#include "planeframe/analysis/solve_profile.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// What an equation of the system stands for.
struct PlaneEquationPlace {
    int joint = 0;           // model joint; 0 for an equation of no joint
    int direction = 0;       // 0 rotation, 1 x, 2 y
    double x = 0, y = 0;     // the joint's place in the analysis frame (x = X, y = −Y)
    bool stiffened = false;  // an element or a support acts on it, so a rigid motion moves it too
};

// Equations 0..equationCount of the assembled system (before the solution changes its diagonal).
std::vector<PlaneEquationPlace> PlacesOfEquations(const PlaneProgramState& s, const SkylineProfile& assembled);

// A mode is a motion of one joint alone when all its parts belong to one joint, and a rigid motion
// of the whole structure when every stiffened equation moves as a translation (ux, uy) and a
// rotation w of the whole give it: w about a rotation, ux + w·(y − y0) along x, uy − w·(x − x0)
// along y (the joints at rest included). Anything else is a mechanism.
FreeMotion JudgeFreeMotion(const std::vector<PlaneEquationPlace>& places, std::span<const ModeEntry> mode);

// A rigid motion of the plane in the analysis frame: a point (x, y) moves by a + w·y along x and by
// b − w·x along y, and turns by w.
struct RigidMotion {
    double a = 0, b = 0, w = 0;
    double alongX(double y) const { return a + w * y; }
    double alongY(double x) const { return b - w * x; }
};

// The rigid motion closest to a mode of the whole structure, over its stiffened equations.
RigidMotion RigidMotionOf(const std::vector<PlaneEquationPlace>& places, std::span<const ModeEntry> mode);

}  // namespace kiv1
