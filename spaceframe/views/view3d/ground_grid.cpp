/*
 * Lays the ground-grid lines out from −half at a step that GridThinning chooses to keep their
 * count bounded, and marks every fifth line as bright.
 */
#include "spaceframe/views/view3d/ground_grid.h"

#include "controls/grid_thinning.h"

#include <cmath>

namespace kiv3d {

std::vector<GroundGridLine> GroundGridLines(float half)
{
    std::vector<GroundGridLine> lines;
    if (!(half > 0) || !std::isfinite(half)) return lines;
    const double reach = 2.0 * half + 0.5;  // from the first line at −half
    // Example: with half 3 the reach is 6.5, and if the step stays 1 there are lines at −3..3,
    // seven in all. k counts from 0, so the bright ones are at −3 and 2.
    const double step = controls::GridThinning(1, std::floor(reach) + 1, MostGroundGridLines, 0);
    // A zero step would never advance, so it yields no lines.
    if (step == 0) return lines;
    const auto count = static_cast<int>(std::floor(reach / step));
    lines.reserve(static_cast<std::size_t>(count) + 1);
    for (int k = 0; k <= count; ++k)
        lines.push_back({static_cast<float>(-static_cast<double>(half) + k * step), k % 5 == 0});
    return lines;
}

}  // namespace kiv3d
