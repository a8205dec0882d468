#pragma once
// Where a structure rests along a motion of the whole that its supports leave free and no load drives
// (a foundation beam without supports sliding along X, a beam on two rollers). The elimination leaves
// such a motion wherever its pivot's equation stands at 0, so which joint is reported at rest would
// depend on the joint numbering. One rule settles it instead: the joints' movements along the free
// motion average zero. For a slide along X, the joints' X movements add up to 0; in general, summed over
// the joints of the structure (free ends included), each joint's movement times the movement the free
// motion gives it is 0. Rigid motions change no member force, so only the displacements move.

#include <span>
#include <vector>

#include "planeframe/analysis/free_motions.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Takes the free motions out of the stored displacements of every loading of the last run. `places` are
// the equations of the assembled system; `motions` the resting modes the solution found.
void SettleFreeMotions(PlaneProgramState& s, const std::vector<PlaneEquationPlace>& places,
                       std::span<const std::vector<ModeEntry>> motions);

}  // namespace kiv1
