#pragma once
// The figures of the section drawing that reach a printed report: each is drawn on the section canvas and,
// while the drawing section of a report is printed, repeated on the print target once, in its line style.

#include "platform/qt/surface.h"

#include <array>
#include "spaceframe/ui/drawing_print_state.h"

namespace kiv3d {

// A line (box -1), a box outline (box -2) or a box filled in colour `box` (0 or more) from (x1, y1) to
// (x2, y2); colour and box are palette indices below 16, else RGB. style: 0 solid, 1 dashed, 2 dotted,
// 3 dash-dot. A box value below -2 draws nothing on the canvas. width below 1 counts as 1.
void OutputLine(platform::Surface& canvas, DrawingPrintState* print, double x1, double y1, double x2, double y2,
                int colour, int box, int style, int width);
// A cubic Bézier curve from p[0] to p[3] bent by p[1] and p[2] (whole pixels), solid: on the canvas as one
// curve, on the print target as CurvePrintSegments straight pieces through points of the same curve.
inline constexpr int CurvePrintSegments = 16;
void OutputCurve(platform::Surface& canvas, DrawingPrintState* print, const std::array<platform::Point, 4>& p,
                 int colour, int width);
// A circle of that radius around (x, y) with that line width.
void OutputCircle(platform::Surface& canvas, DrawingPrintState* print, double x, double y, double radius,
                  int colour, int width);

}  // namespace kiv3d
