#pragma once
// Whether a finished run's results can stand: every displacement and end force of every loading, and of
// every combination formed from them, must be a finite number inside the single-precision range that
// the result records, the report and the result pages hold. A model inside the rule can still give
// others (a modulus of 1e-270 t/m² under the largest load): such a run fails like any failed run.

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The first loading or combination with a result out of range, naming the joint or member; none when
// every result stands. Reads the results the run left in the state (displacements, end forces).
MaybeProblem CheckResultsInRange(const PlaneProgramState& s);

}  // namespace kiv1
