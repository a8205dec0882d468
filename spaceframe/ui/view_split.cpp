#include "spaceframe/ui/view_split.h"

#include "spaceframe/model/start_up.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

int Pixels(double twips, double twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

// Where the tiling put a split of `total` twips. Where the client area is too small for both limits (under
// 9000 twips) the tiling leaves the split at one of them, and clamping that again would give the other: a
// split between them is where the panes stand.
double TiledSplit(double split, double total)
{
    const double least = std::max(total / 4, 4500.0);
    if (total - least < least && split >= total - least && split <= least) return split;
    return ClampViewSplit(split, total);
}

}  // namespace

SplitGrips PlaceSplitGrips(const std::array<std::int32_t, 3>& viewFlags, double width, double height,
                           double childWidth, double childHeight, double twipsPerPixel)
{
    SplitGrips grips;
    const int open = (viewFlags[0] != 0) + (viewFlags[1] != 0) + (viewFlags[2] != 0);
    if (open < 2 || !(twipsPerPixel > 0)) return grips;
    const int w = Pixels(width, twipsPerPixel), h = Pixels(height, twipsPerPixel);
    const int x = Pixels(TiledSplit(childWidth == 0 ? std::nearbyint(width / 2) : childWidth, width), twipsPerPixel);
    const int half = SplitGripThickness / 2;
    grips.Vertical = {true, x - half, 0, SplitGripThickness, h};
    if (open == 3) {
        const double split = childHeight == 0 ? std::nearbyint(height / 2) : childHeight;
        const int y = Pixels(TiledSplit(split, height), twipsPerPixel);
        // Right of the vertical grip, which keeps the corner.
        grips.Horizontal = {true, x + half, y - half, std::max(0, w - x - half), SplitGripThickness};
    }
    return grips;
}

double DraggedSplit(double position, double total, double twipsPerPixel)
{
    return std::nearbyint(ClampViewSplit(position * twipsPerPixel, total));
}

}  // namespace kiv3d
