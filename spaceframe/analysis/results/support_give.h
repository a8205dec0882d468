// The support springs' give in a joint's displacements. The analysis holds each direction a support
// restrains with a spring of stiffness 1e20, so the result file gives that direction the spring's give
// (reaction / 1e20, some 1e-20 m or rad): a movement that is no movement. Drawings that choose their scale
// from the largest displacement read it as 0, or they would magnify the give to the whole scale.
#pragma once

#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/model_validity.h"

#include <array>
#include <cstddef>

namespace kiv3d {

// The smallest movement the deformed shape draws (m, a millionth of a millimetre). Loads that go straight
// into supports move the free joints only by the springs' give passed on through the frame, some 1e-20 m;
// a case whose largest movement stays below this draws its elements undeformed, as one without loads.
constexpr double SmallestDrawnMovement = 1e-9;

// `d` with every direction its joint's support code holds set to 0.
inline JointDisplacementRecord WithoutSupportGive(JointDisplacementRecord d, int supportCode)
{
    const std::array<bool, 7> held = SupportRestraints(supportCode);
    for (int direction = 1; direction <= 6; ++direction)
        if (held[static_cast<std::size_t>(direction)]) d[direction] = 0;
    return d;
}

}  // namespace kiv3d
