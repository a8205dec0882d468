#pragma once
// What leaves a joint free to turn, in words for the refusal of a moment there: each element end at the
// joint that holds it against no rotation, and why (hinged there, connected there axially only, no Ix,
// or rigid there with its other end connected axially only, so that it turns with the joint). Read from the
// members' end codes, sections and beds alone, so the same structure gets the same words however it lies.

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The causes at a joint, joined by "; " in each language; empty texts when the elements of the last
// preparation show none.
AnalysisProblem FreeRotationCauses(const PlaneProgramState& s, int joint);

// Whether nothing holds the joint against rotation: its support does not, and every element end there is
// one of the causes above (at least one element ends there).
bool NothingHoldsTheTurn(const PlaneProgramState& s, int joint);

}  // namespace kiv1
