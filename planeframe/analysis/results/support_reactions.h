#pragma once
// The reactions of the supports after a run: at each joint and direction a support holds, the force (or
// moment) the support puts on the structure, per loading. A held direction has no equation: its reaction is
// the end forces of the elements that meet there less the joint's loads, less what a restraint holding a
// free motion carried there (result_guards.h PlaneJointBalance).

#include <array>
#include <span>
#include <vector>

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/joint_balance.h"

namespace kiv1 {

struct PlaneSupportReaction {
    int Joint = 0;
    int Direction = 0;               // 0 rotation (tm), 1 x, 2 y (t), analysis frame with y downward
    std::array<double, 5> Reaction{};  // per loading 1..4: on the structure, in the direction's positive sense
};

// Needs the end forces (MemberEndForces), the elements' fixed-end reactions (w.elements) and the solution's
// equations still counted in w.profile; `restraints` as for PlaneJointBalance.
std::vector<PlaneSupportReaction> PlaneSupportReactions(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                                        std::span<const PlaneRestraintReaction> restraints = {});
// The same from a balance already summed (result_guards.h PlaneJointBalance).
std::vector<PlaneSupportReaction> PlaneSupportReactions(const platform::mechanics::JointBalance& balance);

}  // namespace kiv1
