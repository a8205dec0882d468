#pragma once
// What leaves a joint free to turn, in words for the refusal of a moment there: each element end at the
// joint that holds it against no rotation, and why (hinged there, connected there axially only, no Ix,
// or rigid there with its other end connected axially only, so that it turns with the joint).

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The causes at a joint, joined by "; " in each language; empty texts when the elements of the last
// preparation show none.
AnalysisProblem FreeRotationCauses(const PlaneProgramState& s, int joint);

}  // namespace kiv1
