#pragma once
// Where a structure rests along its free motions (free_motions.h) that no load drives. The restraints
// that hold them during the solution would leave each at the place its restraint sets, so which joint
// is reported at rest would depend on that choice. One rule settles it instead: the joints' movements
// along each free motion average zero.
//   - A motion of one joint alone: that joint's movement along it is 0.
//   - A rigid motion of a part (a foundation beam without supports sliding along its line, a beam on
//     two rollers sliding along X, a beam on one pin turning about it): summed over the joints of the
//     part, free ends included, each joint's movement times the movement the free motion gives it is 0;
//     for a slide along X, the joints' X movements add up to 0.
// Free motions change no member force, so only the displacements move.

#include <vector>

#include "planeframe/analysis/free_motions.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Takes the free motions out of the stored displacements of every loading of the last run.
void SettleFreeMotions(PlaneProgramState& s, const std::vector<FreeMotion>& motions);

}  // namespace kiv1
