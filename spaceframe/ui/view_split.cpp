#include "spaceframe/ui/view_split.h"

#include "spaceframe/model/start_up.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

int Pixels(double twips, double twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace

SplitGrips PlaceSplitGrips(const std::array<std::int32_t, 3>& viewFlags, double width, double height,
                           double childWidth, double childHeight, double twipsPerPixel)
{
    SplitGrips grips;
    const int open = (viewFlags[0] != 0) + (viewFlags[1] != 0) + (viewFlags[2] != 0);
    if (open < 2 || !(twipsPerPixel > 0)) return grips;
    const int w = Pixels(width, twipsPerPixel), h = Pixels(height, twipsPerPixel);
    const int x = Pixels(ClampViewSplit(childWidth == 0 ? std::nearbyint(width / 2) : childWidth, width), twipsPerPixel);
    const int half = SplitGripThickness / 2;
    grips.Vertical = {true, x - half, 0, SplitGripThickness, h};
    if (open == 3) {
        const double split = childHeight == 0 ? std::nearbyint(height / 2) : childHeight;
        const int y = Pixels(ClampViewSplit(split, height), twipsPerPixel);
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
