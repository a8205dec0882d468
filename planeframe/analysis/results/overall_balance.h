#pragma once
// Each structure of a model in balance as a whole, checked with numbers its solution did not make: its loads
// (joint loads and span loads, as typed) against what holds it (the supports' reactions, the reactions of
// the restraints that held free motions, and the push of each foundation bed worked out from the movements
// by the exact deflected shape, elements/bed_reaction.h), along X, along Y and in moments about the middle
// of the structure. The elements' stiffness terms take no part in the bed's push: an error in them (a bed's
// share lost from a foundation beam's terms, or a beam far stiffer than its bed whose terms' rounding spoils
// its movements) shows here, though every joint balances with the forces those terms make. A structure
// without a bed balances as a whole exactly when its joints do (its supports' reactions are what its joints
// leave), which the joint balance checks (result_guards.h): only structures that rest on a bed are judged.

#include <span>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Reads the displacements the run left in the state (free motions settled), the end forces
// (s.ElementEndForces) and the elements of the run (w.elements, w.profile's equation count). A structure
// whose sums exceed BalanceRatio of the magnitudes summed (analysis_thresholds.h) is refused naming the
// foundation beam whose bed disagrees most with its end forces, and its bed.
MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneRestraintReaction> restraints = {});
// The same with the supports' reactions already worked out (support_reactions.h).
MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneSupportReaction> supports,
                                 std::span<const PlaneRestraintReaction> restraints);

}  // namespace kiv1
