#pragma once
// Each structure of a model in balance as a whole, checked with numbers its solution did not make
// (platform/mechanics/structure_statics.h): its loads as typed (joint loads, and each member's span loads
// from its load type: the uniform load over the elements the member stands on, each point load at its place
// along the member) against what holds it (the supports' reactions, and the push of each foundation bed
// worked out from the movements by the exact deflected shape, elements/bed_reaction.h), along X, along Y and
// in moments about the middle of the structure. Neither the elements' fixed-end reactions nor their stiffness
// terms take part: an error in them (a fixed-end reaction that does not deliver its load, a bed's share lost
// from a foundation beam's terms, a beam far stiffer than its bed whose terms' rounding spoils its movements)
// shows here, though every joint balances with the forces those terms make.

#include <span>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/free_motion_search.h"

namespace kiv1 {

// As a run checks: `supports` the supports' reactions (support_reactions.h), `sharesTakenOut` the shares of
// the loads taken out along the free motions no load drives (s.LoadSharesTakenOut), counted as far as the
// typing of each structure (its `motions`' tolerance over their shortest element) can turn its loads. Reads
// the displacements the run left in the state (free motions settled), the end forces and the elements of the
// run (w.elements, w.profile's equation count). A structure on a bed whose sums part by more than
// StaticsRatio of its forces (analysis_thresholds.h) is refused naming the foundation beam whose bed disagrees
// most with its end forces, and its bed; any other naming the structure by its lowest joint, the direction,
// the loads as typed and the reactions.
MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneSupportReaction> supports,
                                 std::span<const PlaneRestraintReaction> sharesTakenOut,
                                 std::span<const platform::mechanics::FreeMotion> motions);
// The same on steps run one by one without taking shares out: the supports' reactions worked out with the
// reactions of the restraints that held the free motions (s.FreeMotionReactions), which hold the structure
// as well.
MaybeProblem CheckOverallBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                 std::span<const PlaneRestraintReaction> restraints = {});

}  // namespace kiv1
