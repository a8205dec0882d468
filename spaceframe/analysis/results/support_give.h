// A supported joint's displacements as the drawings read them. A direction a support holds has no equation
// and does not move; the ".DEP" file keeps there the support's reaction over HeldReactionScale (1e20,
// result_records.h), where earlier versions kept the give of a support spring of that stiffness under the
// same reaction (some 1e-20 m or rad): in either version a number that is no movement. Drawings that choose
// their scale from the largest displacement read it as 0, or they would magnify it to the whole scale.
#pragma once

#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/model_validity.h"

#include <array>
#include <cstddef>

namespace kiv3d {

// The smallest movement the deformed shape draws (m, a millionth of a millimetre). Loads that go straight
// into supports move no free joint beyond the solution's rounding; a case whose largest movement stays below
// this draws its elements undeformed, as one without loads.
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
