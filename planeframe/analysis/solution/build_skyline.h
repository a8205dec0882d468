#pragma once
// Third step of an analysis run: the skyline layout of the stiffness matrix from the elements'
// solver ends, three equations per solver joint (rotation, x, y).

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void BuildSkyline(const PlaneProgramState& s, PlaneAnalysisWork& w);

}  // namespace kiv1
