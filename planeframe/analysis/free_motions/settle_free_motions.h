#pragma once
// Where a plane frame rests along the free motions (free_motions.h) that no load drives, by the rule both
// analyses share (platform/mechanics/motions_at_rest.h): the least-squares part of the displacements along
// each part's motions is taken out, measured by its joints' moves (its free ends' with them, which move as
// their members carry them). So a slide along X leaves the X movements of the part's joints adding up to 0,
// whatever the joint numbering. Free motions change no member force, so only the displacements move.

#include <vector>

#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/free_motion_search.h"

namespace kiv1 {

// Takes the free motions out of the stored displacements of every loading of the last run.
void SettleFreeMotions(PlaneProgramState& s, const std::vector<platform::mechanics::FreeMotion>& motions);

}  // namespace kiv1
