#pragma once
// Second step of an analysis run: solver numbers for the joints.
//
// The joints reached by element ends with unknowns are reordered on the graph of the elements
// (joint_reordering.h). Afterwards the elements' SolverJointI and SolverJointJ hold solver numbers
// (0 at a joint left out of the analysis), HighestJoint the highest of them, and JointRenumbering
// the solver number of every joint (joints above HighestJoint keep their own number and have no
// equations).

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void RenumberJoints(PlaneProgramState& s, PlaneAnalysisWork& w);

}  // namespace kiv1
