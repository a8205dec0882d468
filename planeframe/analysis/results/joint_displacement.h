#pragma once
// Reading the results of the last analysis run from the program state.

#include <vector>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Position in StiffnessProfile of the displacement of equation n under loading k (1..4).
std::size_t LoadVectorIndex(const PlaneProgramState& s, int n, int k);

// Displacements of a joint under loading k in the analysis frame: rotation (rad, counterclockwise),
// x (m, along +X) and y (m, downward).
struct JointDisplacement {
    double rotation = 0;
    double x = 0;
    double y = 0;
};

// The solved unknowns of solver joint r (a JointRenumbering number, as the element records hold
// it) under loading k; zeros for r = 0 or a number without equations.
JointDisplacement SolverJointDisplacement(const PlaneProgramState& s, int r, int loading);

// A joint's displacements under loading k. A joint the run left out (the free end of a single
// member, end code 3) moves as its member carries it (free_end_displacement.h); a joint that no
// member reaches gives zeros.
JointDisplacement PlaneJointDisplacement(const PlaneProgramState& s, int joint, int loading);

// The same for every joint 0..JointCount at once (joint 0 gives zeros).
std::vector<JointDisplacement> PlaneJointDisplacements(const PlaneProgramState& s, int loading);

}  // namespace kiv1
