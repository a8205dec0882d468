/*
 * Draws lines, boxes, Bézier curves and circles on the section canvas, and repeats each one on the
 * print target when a print state is given and its drawing print is on. The canvas gets
 * pixel-rounded points, while the print target gets the unrounded coordinates.
 */
#include "spaceframe/views/output_primitives.h"

#include "spaceframe/views/canvas_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
        // The corners are put in order, so any two opposite corners give the same outline, and the
        // far edge is passed as one past the larger coordinate.
        canvas.frameRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1}, c);
    } else if (box >= 0) {
        FillBox(canvas, a.x, a.y, b.x, b.y, ViewColour(box));
    }
    if (print != nullptr && print->DrawingPrintOn())
        print->PrintLine(x1, y1, x2, y2, colour, box, std::clamp(style, 0, 3), width);
}

void OutputCurve(platform::Surface& canvas, DrawingPrintState* print, const std::array<platform::Point, 4>& p,
                 int colour, int width)
{
    width = std::max(width, 1);
    canvas.drawBezier(std::vector<platform::Point>(p.begin(), p.end()), ViewColour(colour));
    if (print == nullptr || !print->DrawingPrintOn()) return;
    const auto at = [&](double t) {
        // These are the cubic Bernstein weights: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the
        // point leans most on the two control points.
        const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        return std::array<double, 2>{b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                                     b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
    };
    std::array<double, 2> from = at(0);
    // With 16 pieces, t runs 1/16, 2/16 … 1, and each piece starts where the last one ended, so
    // the printed path stays joined.
    for (int k = 1; k <= CurvePrintSegments; ++k) {
        const std::array<double, 2> to = at(static_cast<double>(k) / CurvePrintSegments);
        print->PrintLine(from[0], from[1], to[0], to[1], colour, -1, 0, width);
        from = to;
    }
}

void OutputCircle(platform::Surface& canvas, DrawingPrintState* print, double x, double y, double radius,
                  int colour, int width)
{
    width = std::max(width, 1);
    const Colour c = ViewColour(colour);
    // Line width on the canvas is built from one-pixel circles: width 3 draws radii r, r+1 and
    // r+2, while the print gets the width once.
    for (int w = 0; w < width; ++w) DrawCircle(canvas, x, y, radius + w, c);
    if (print != nullptr && print->DrawingPrintOn()) print->PrintCircle(x, y, radius, colour, width);
}

}  // namespace kiv3d
