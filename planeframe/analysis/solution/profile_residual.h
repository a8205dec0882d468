#pragma once
// The residual of a solution of the plane frame's system, for its refinement (platform/mechanics/
// residual_refinement.h): at each equation, the joint's forces as the results balance them, worked out again
// from each element's stiffness and fixed-end reactions in the analysis frame (never from the factor), less
// the springs that hold free motions; and the forces of that kind at the joint it is measured against, each
// element's end force as a whole. An equation a support holds (or that no element reaches) is out of the
// system: its reaction balances it.

#include "planeframe/analysis/free_motions/hold_free_motions.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/residual_refinement.h"

#include <vector>

namespace kiv1 {

// Fills `residual` (indexed by equation 1..n, one loading) for the displacements `d` of loading k, plus their
// digits beyond double precision `low` where given (each element's end forces then summed to twice double
// precision, accurate_sum.h); `loads` are the loading's right-hand sides as assembled (the joint loads less the
// elements' fixed-end reactions).
void PlaneSolutionResidual(const PlaneProgramState& s, const PlaneAnalysisWork& w, const std::vector<HeldMotion>& held, int k,
                           const std::vector<double>& loads, const std::vector<double>& d, const std::vector<double>* low,
                           platform::mechanics::Residual& residual);

}  // namespace kiv1
