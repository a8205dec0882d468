#pragma once
// Refinement of the skyline solution on its residual (platform/mechanics/residual_refinement.h). The residual
// is the joints' balance the results are judged by (result_guards.h), worked out from what the assembly
// added and never from the factor: each element's end forces from its stiffness as the run kept it in double
// and its fixed-end forces (global_end_forces.h), the joint loads and the point loads standing on joints, and
// the springs that hold the free motions. Each correction is solved with the factor the solution used. A
// rigid arm 1e10 times stiffer than the columns it joins leaves, unrefined, some 3e-5 of the forces at its
// joint; refined, what double precision leaves of its end forces.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/free_motions/hold_free_motions.h"
#include "spaceframe/analysis/solution/skyline_factor.h"
#include "spaceframe/model/program_state.h"

#include "platform/mechanics/residual_refinement.h"

#include <vector>

namespace kiv3d {

// The residual of the solution `high` plus `low` (laid out as a.LoadVectors; no low part where `low` is
// null) on every equation: the balance of its joint and direction, with the other sign, and the forces of
// that kind at the joint it is measured against. The balance is a.Balance (FreshJointBalance). The elements'
// end forces are worked out on the pool's threads where given; the result is the same for any number of them.
void SolutionResidual(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                      const std::vector<double>& high, const std::vector<double>* low,
                      platform::mechanics::Residual& residual, WorkerPool* pool = nullptr);

// Refines a.LoadVectors (the solution of the factored system `factor`, held motions `held` on it) until its
// residual stops falling, keeping the digits the corrections find beyond double precision in a.SolutionLow
// (empty where no step was taken). Needs the element stiffnesses kept in double; a solution whose
// factorisation lost a pivot (refused by the run) is left as it is.
platform::mechanics::Refinement RefineSolution(const ProgramState& s, AnalysisState& a, const SkylineView& factor,
                                               const std::vector<HeldMotion>& held);

}  // namespace kiv3d
