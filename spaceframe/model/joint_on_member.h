#pragma once
// Whether a joint lies on a member between its ends, as the analysis decides it when it splits members into
// elements at the joints on them: within OnMemberTolerance (0.1 m, analysis_thresholds.h) of the member's line and at least that from either end,
// judged in the vertical plane of the member's main plan direction and in plan (in space for a steep
// member). Everything that keeps a joint for the analysis to split a member at asks here.

#include "platform/mechanics/analysis_thresholds.h"
#include "spaceframe/model/model_records.h"

namespace kiv3d {

inline constexpr double kOnMemberTolerance = platform::mechanics::thresholds::OnMemberTolerance;

bool JointLiesOnMember(const JointRecord& I, const JointRecord& J, const JointRecord& P);

}  // namespace kiv3d
