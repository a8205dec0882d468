/*
 * Draws a member as the strip of its profile between two end pixels. DrawMemberStrip reads the
 * edge-line offsets held in s.EdgeLines, scales them from millimetres by scale/1000, and lays them
 * across the member. It fills the polygon between the outermost offsets, draws each edge line,
 * then caps the ends. DrawNodeMarks is independent of it and only spaces small boxes along the
 * member.
 */
#include "spaceframe/views/member_strip_drawing.h"

#include "spaceframe/model/section_outline.h"
#include "spaceframe/model/vector_routines.h"
#include "spaceframe/views/canvas_drawing.h"

#include <algorithm>

namespace kiv3d {

double DrawMemberStrip(platform::Surface& canvas, const ProgramState& s, double xI, double yI, double xJ, double yJ,
                       double scale, const StripColours& colours)
{
    const MemberEdgeLines& lines = s.EdgeLines;
    // The outline arrays are 1-based; the count is clamped to their capacity.
    const int count = std::clamp(lines.GroupOutlineCount, 0, MemberEdgeLines::Capacity);
    if (count == 0) {
        DrawStyledLine(canvas, xI, yI, xJ, yJ, colours.Edge);
        return 0;
    }
    // 1.57 rad is close to π/2, so offsets run across the member.
    const double across = VectorAngle(xI, xJ, yI, yJ) + 1.57;
    double dmax = -1e9, dmin = 1e9;
    for (int k = 1; k <= count; ++k) {
        dmax = std::max<double>(dmax, lines.GroupOutlineX[k]);
        dmin = std::min<double>(dmin, lines.GroupOutlineX[k]);
    }
    // Offsets are millimetres; for example, 150 mm at 100 px per metre becomes 15 px.
    dmax *= scale / 1000, dmin *= scale / 1000;
    const auto at = [&](double x, double y, double d) { return PolarPoint(x, y, d, across); };
    const PlanePoint iMax = at(xI, yI, dmax), iMin = at(xI, yI, dmin), jMin = at(xJ, yJ, dmin), jMax = at(xJ, yJ, dmax);
    canvas.drawPolygon({RoundedPoint(iMax.X, iMax.Y), RoundedPoint(iMin.X, iMin.Y), RoundedPoint(jMin.X, jMin.Y),
                        RoundedPoint(jMax.X, jMax.Y)},
                       colours.Outline, colours.Fill);
    for (int k = 1; k <= count; ++k) {
        const double d = lines.GroupOutlineX[k] * scale / 1000;
        const PlanePoint a = at(xI, yI, d), b = at(xJ, yJ, d);
        // A nonzero GroupOutlineY marks a hidden edge, which is drawn dotted.
        if (lines.GroupOutlineY[k] != 0)
            DrawStyledLine(canvas, a.X, a.Y, b.X, b.Y, colours.Hidden, LineStyle::Dotted);
        else
            DrawStyledLine(canvas, a.X, a.Y, b.X, b.Y, colours.Edge);
    }
    DrawStyledLine(canvas, iMax.X, iMax.Y, iMin.X, iMin.Y, colours.Edge);
    DrawStyledLine(canvas, jMax.X, jMax.Y, jMin.X, jMin.Y, colours.Edge);
    // Returns the smallest offset in pixels, after scaling.
    return dmin;
}

void DrawNodeMarks(platform::Surface& canvas, int nodeSpacing, double xI, double yI, double xJ, double yJ)
{
    // Zero or a negative spacing counts as 1 step, and at most 1000 steps are allowed.
    const int n = std::clamp(nodeSpacing, 1, 1000);
    const Colour white = ViewColour(15);
    for (int k = 1; k <= n + 1; ++k) {
        // For example, n = 2 puts boxes at I, at the midpoint and at J.
        const platform::Point p = RoundedPoint(xI + (k - 1) * (xJ - xI) / n, yI + (k - 1) * (yJ - yI) / n);
        FillBox(canvas, p.x - 2, p.y - 2, p.x + 1, p.y + 1, white);
    }
}

}  // namespace kiv3d
