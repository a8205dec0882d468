#pragma once
// Fourth step of an analysis run: the structure stiffness matrix and the right-hand sides.
//
// For every element: its local matrix for its end releases (plain or on an elastic foundation),
// its fixed-end reactions in every loading, both turned into the analysis frame and added at the
// equations of its solver ends; the right-hand sides receive the loads on the joints, that is,
// minus the reactions. Then the joint loads are added and the supports hold their equations
// (apply_joint_loads_and_supports.h).

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

MaybeProblem AssembleStiffness(PlaneProgramState& s, PlaneAnalysisWork& w);

}  // namespace kiv1
