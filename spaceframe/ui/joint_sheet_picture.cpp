#include "spaceframe/ui/joint_sheet_picture.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

constexpr platform::Colour kInk = 0x000000, kAxisX = 0x0000C0, kAxisY = 0x008000, kAxisZ = 0xC00000,
                           kMember = 0x806040, kJoint = 0xFFFFFF;

// An arrow from (x1, y1) to (x2, y2) with a head of two strokes.
void Arrow(platform::Surface& s, int x1, int y1, int x2, int y2, platform::Colour c)
{
    s.drawLine(x1, y1, x2, y2, c);
    const double angle = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    for (const double side : {-0.45, 0.45}) {
        const int hx = x2 - static_cast<int>(std::lround(8 * std::cos(angle + side)));
        const int hy = y2 - static_cast<int>(std::lround(8 * std::sin(angle + side)));
        s.drawLine(x2, y2, hx, hy, c);
    }
}

}  // namespace

void DrawJointSheetPicture(platform::Surface& surface)
{
    const int w = surface.width(), h = surface.height();
    // The joint stands left of the middle and low, so that the axis names fit above and on the right.
    const int cx = w / 2 - 20, cy = h * 2 / 3, up = std::max(cy - 16, 10);
    // Two members meeting at the joint, grey-brown as in the views' steel.
    surface.drawLine(cx - 60, cy, cx, cy, kMember);
    surface.drawLine(cx - 60, cy + 1, cx, cy + 1, kMember);
    surface.drawLine(cx, cy, cx, h - 2, kMember);
    surface.drawLine(cx + 1, cy, cx + 1, h - 2, kMember);
    // The global axes through the joint: X to the right, Y back to the right, Z up.
    Arrow(surface, cx, cy, cx + 70, cy, kAxisX);
    Arrow(surface, cx, cy, cx + 40, cy - up / 2, kAxisY);
    Arrow(surface, cx, cy, cx, cy - up, kAxisZ);
    surface.drawText(cx + 74, cy - 8, "X", kAxisX);
    surface.drawText(cx + 44, cy - up / 2 - 12, "Y", kAxisY);
    surface.drawText(cx + 6, cy - up - 4, "Z", kAxisZ);
    surface.drawEllipse({cx - 5, cy - 5, cx + 6, cy + 6}, kInk, kJoint);
}

}  // namespace kiv3d
