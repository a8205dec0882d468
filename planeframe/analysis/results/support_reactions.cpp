#include "planeframe/analysis/results/support_reactions.h"

#include <algorithm>

#include "planeframe/analysis/results/result_guards.h"

namespace kiv1 {

std::vector<PlaneSupportReaction> PlaneSupportReactions(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                                        std::span<const PlaneRestraintReaction> restraints)
{
    return PlaneSupportReactions(PlaneJointBalance(s, w, restraints));
}

std::vector<PlaneSupportReaction> PlaneSupportReactions(const platform::mechanics::JointBalance& balance)
{
    // The balance sums at a joint the forces its elements need from it, less its loads, plus what the
    // restraints carried; where a support holds the direction, the support puts that sum on the structure.
    std::vector<PlaneSupportReaction> reactions;
    for (int j = 1; j <= balance.Joints(); ++j)
        for (int direction = 1; direction <= balance.Directions(); ++direction) {
            if (!balance.Held(j, direction)) continue;
            PlaneSupportReaction r;
            r.Joint = j;
            r.Direction = direction - 1;
            for (int k = 1; k <= std::min(balance.Loadings(), LoadCases); ++k)
                r.Reaction[static_cast<std::size_t>(k)] = balance.Sum(j, direction, k);
            reactions.push_back(r);
        }
    return reactions;
}

}  // namespace kiv1
