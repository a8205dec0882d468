#pragma once
// The joint pass of the assembly: joint loads onto the right-hand sides, supports onto the matrix.
//
// M acts in the sense of the rotation (counterclockwise), Px along +X, Py along the analysis y
// (downward). A fixed support holds rotation, x and y, a pinned one x and y, a roller y; a held
// equation is taken out of the system, so its displacement is exactly 0. A joint without
// equations (left out of the analysis, or reached by no member) that carries a load refuses the
// run: nothing would take that load; equations such a joint owns are held at 0.

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

MaybeProblem ApplyJointLoadsAndSupports(PlaneProgramState& s, PlaneAnalysisWork& w);

// The equations 1..3 of a joint (rotation, x, y) that its support holds.
std::array<bool, 3> HeldByTheSupport(int support);

}  // namespace kiv1
