#pragma once
// A part held along its foundation line only by a kink typed beyond the typing precision
// (free_motions.h, KinkHold): the bed across the kinked members holds its slide, but softly, so a load
// that drives the slide moves it far. A movement beyond what a linear analysis stands for (the
// structure's size, as result_guards.h measures it) is refused naming the joint, the direction it
// moves, the kink that alone holds it and how far that kink lies off the line of the others.

#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/free_motions/free_motions.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Looks at every loading and combination of the last run (the displacements stored, free motions
// settled); `sizes` the size of each joint's structure (PlaneStructureSizes).
MaybeProblem KinkHeldMovementProblem(const PlaneProgramState& s, const std::vector<KinkHold>& kinks, const std::vector<double>& sizes);

}  // namespace kiv1
