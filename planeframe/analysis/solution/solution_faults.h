#pragma once
// What the run says where double precision did not solve the structure: a pivot lost in the solution, or a
// joint whose forces do not balance. Every free motion is held by a restraint of its own before the
// solution (hold_free_motions.h), so neither is a joint that moves freely: a stiffness spread beyond what
// double precision solves names the members whose stiffnesses differ too much to be solved together
// (platform/mechanics/stiffness_spread.h); without one, a lost pivot is an internal error of the analysis.

#include <optional>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/stiffness_spread.h"

namespace kiv1 {

// The run's elements for the spread judgement: each element's joints, the largest term on the diagonal of
// its stiffness in its own axes without its bed (w.elements, the releases condensed out), and its bed (Ko ·
// width · length, t/m): a foundation beam typed rigid is judged against the bed it rests on.
platform::mechanics::StiffnessSpreads PlaneStiffnessSpreads(const PlaneProgramState& s, const PlaneAnalysisWork& w);

// The words naming a spread's members, how far apart they are and what to do, as the end of a message
// after a colon.
AnalysisProblem SpreadWords(const PlaneProgramState& s, const platform::mechanics::StiffnessSpread& spread);

// The refusal of a solution that lost the pivot of `equation` (solver numbering, three to a joint):
// naming the members of a spread met at its joint, or else an internal error naming the joint and
// direction.
AnalysisProblem LostPivotProblem(const PlaneProgramState& s, const PlaneAnalysisWork& w, int equation);

}  // namespace kiv1
