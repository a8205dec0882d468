#include "spaceframe/views/output_primitives.h"

#include "spaceframe/views/canvas_drawing.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

void OutputLine(platform::Surface& canvas, DrawingPrintState* print, double x1, double y1, double x2, double y2,
                int colour, int box, int style, int width)
{
    width = std::max(width, 1);
    const Colour c = ViewColour(colour);
    const platform::Point a = RoundedPoint(x1, y1), b = RoundedPoint(x2, y2);
    if (box == -1) {
        DrawStyledLine(canvas, x1, y1, x2, y2, c, static_cast<LineStyle>(std::clamp(style, 0, 3)));
    } else if (box == -2) {
        canvas.frameRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1}, c);
    } else if (box >= 0) {
        FillBox(canvas, a.x, a.y, b.x, b.y, ViewColour(box));
    }
    if (print != nullptr && print->DrawingPrintOn()) print->PrintLine(x1, y1, x2, y2, colour, box, width);
}

void OutputCircle(platform::Surface& canvas, DrawingPrintState* print, double x, double y, double radius,
                  int colour, int width)
{
    width = std::max(width, 1);
    const Colour c = ViewColour(colour);
    for (int w = 0; w < width; ++w) DrawCircle(canvas, x, y, radius + w, c);
    if (print != nullptr && print->DrawingPrintOn()) print->PrintCircle(x, y, radius, colour, width);
}

}  // namespace kiv3d
