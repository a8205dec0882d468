/*
 * Draws the frame's background grid and load symbols and picks where joint labels go. For the
 * grid, GridMarksOf thins marks to every tenth step until they sit far enough apart,
 * VisibleIndices turns the canvas span into the mark indices that fall on it, and
 * DrawBackgroundGrid draws just those lines. DrawLoadSymbols draws, for one loading, each member's
 * load band, label and point-load arrows, then the joint force arrows.
 */
#include "planeframe/drawing/drawing_parts.h"

#include <algorithm>
#include <cmath>

#include "planeframe/drawing/drawing_geometry.h"
#include "planeframe/drawing/plane_output.h"

namespace kiv1 {
namespace {

// Whole grid counts, held far inside the int range whatever the step.
int GridCount(double v)
{
    // A NaN fails v == v and counts as 0; clamping before the cast keeps an infinite or huge ratio
    // from overflowing int.
    if (!(v == v)) return 0;
    return static_cast<int>(RoundEven(std::clamp(v, -1.0e9, 1.0e9)));
}

}  // namespace

PixelPosition MemberEndPixel(const PlaneProgramState& s, int joint)
{
    // A joint number the joint table does not hold is drawn at joint 0's pixel instead of reading
    // outside the table.
    if (!PlaneJointTableType::holds(joint)) joint = 0;
    return JointPixel(s, joint);
}

double ZoomedTextSize(const PlaneProgramState& s)
{
    // The size grows with the zoom up to 20: size 12 at zoom 1.5 gives 18, at zoom 2 it gives 24,
    // cut to 20.
    return std::min(20.0, RoundEven(s.LabelFontSize * ZoomRatio(s)));
}

GridMarks GridMarksOf(double pixelsPerStep, double marksToEdge)
{
    GridMarks marks;
    if (!(pixelsPerStep > 0) || !std::isfinite(pixelsPerStep)) return marks;
    // Every tenth step once the steps would give more than a hundred marks; and as many tenths again
    // as keep the marks a few pixels apart, however small the step or the view.
    if (marksToEdge > 100) marks.stride = 10;
    while (pixelsPerStep * marks.stride < MinGridMarkPixels) marks.stride *= 10;
    marks.gap = pixelsPerStep * marks.stride;
    return marks;
}

IndexRange VisibleIndices(double base, double gap, double low, double high, double first)
{
    IndexRange range;
    // Finds the indices i, no lower than first, whose base + i·gap lies inside low..high; a zero
    // or NaN gap or an infinite base or gap gives an empty range.
    if (!(gap != 0) || !std::isfinite(base) || !std::isfinite(gap)) return range;
    double from = (low - base) / gap, to = (high - base) / gap;
    // A negative gap walks the other way, so the bounds swap and the lowest index belongs to the
    // high end.
    if (gap < 0) std::swap(from, to);
    range.first = std::max(first, std::ceil(from));
    const double last = std::floor(to);
    if (!std::isfinite(range.first) || !std::isfinite(last) || last < range.first) return range;
    // Far from the origin consecutive indices may round to one number: the count comes from the span.
    const double most = std::floor((high - low) / std::fabs(gap)) + 1;
    // Example: base 10, gap 20, span 0..100, first 1: from −0.5 and to 4.5 give indices 1..4
    // (pixels 30, 50, 70, 90); the span allows 6, so count is 4.
    range.count = static_cast<int>(std::min(last - range.first + 1, most));
    return range;
}

void DrawBackgroundGrid(const PlaneProgramState& s, PlaneCanvas& canvas)
{
    if (!(s.SnapStep > 0) || !(s.GridOn > 0) || s.ViewScale == 0) return;
    const double sc = s.ViewScale, ox = s.ViewOrigin[0], oy = s.ViewOrigin[1];
    const int w = s.CanvasWidth, h = s.CanvasHeight;
    const double d = sc * s.SnapStep;
    // nx counts snap steps from the origin's column to the right edge, ny from its row up to the
    // top; the larger one decides whether marks thin out.
    const int nx = GridCount((w - sc * ox) / d) + 1;
    const int ny = GridCount(sc * oy / d) + 1;
    const GridMarks marks = GridMarksOf(d, std::max(nx, ny));
    if (!(marks.gap > 0)) return;
    // Vertical lines run from the origin's row, clamped onto the canvas, up to the top, horizontal
    // ones from its column to the right edge: the grid covers the part right of and above the
    // origin.
    const double x0 = std::clamp(sc * ox, 0.0, static_cast<double>(w));
    const double y0 = std::clamp(sc * oy, 0.0, static_cast<double>(h));
    // Only the lines that cross the canvas are visited: a far view or a huge coordinate costs nothing.
    auto colour = [](double i) { return std::fmod(i, 5) == 0 ? CanvasRgb(100, 100, 100) : CanvasRgb(70, 70, 70); };
    // The bounds lie just inside 0 and the width and indices start at 1, so no line is drawn on an
    // edge or through the origin; every fifth index gets the lighter grey.
    const IndexRange across = VisibleIndices(sc * ox, marks.gap, std::nextafter(0.0, 1.0), std::nextafter(w, 0.0), 1);
    for (int k = 0; k < across.count; ++k) {
        const double i = across.first + k;
        const double xg = sc * ox + i * marks.gap;
        if (xg > 0 && xg < w) canvas.line(xg, y0, xg, 0, colour(i));
    }
    // Rows go up from the origin as y falls, so the gap is passed negated and yg subtracts it.
    const IndexRange up = VisibleIndices(sc * oy, -marks.gap, std::nextafter(0.0, 1.0), std::nextafter(h, 0.0), 1);
    for (int k = 0; k < up.count; ++k) {
        const double i = up.first + k;
        const double yg = sc * oy - i * marks.gap;
        if (yg > 0 && yg < h) canvas.line(x0, yg, w, yg, colour(i));
    }
}

PixelPosition JointLabelPlace(const PlaneCanvas& canvas, double x, double y)
{
    // Tries right of, above, below and left of the joint, taking the first whose pixel reads 0 or
    // palette colour 7; with all taken, the label goes right of the joint anyway.
    const PixelPosition candidates[4] = {{x + 4, y}, {x, y - 4}, {x, y + 8}, {x - 8, y}};
    const std::int32_t lightGrey = static_cast<std::int32_t>(PaletteColour(7));
    for (const PixelPosition& p : candidates) {
        const std::int32_t c = canvas.pixel(static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y)));
        if (c == 0 || c == lightGrey) return p;
    }
    return candidates[0];
}

void DrawLoadSymbols(PlaneProgramState& s, PlaneCanvas& canvas, int c, bool hatchRounded)
{
    if (c < 1 || c > LoadCases) return;
    const double z = ZoomRatio(s);
    const double sc = s.ViewScale;
    double t = ZoomedTextSize(s);
    const int penWidth = std::max(1, static_cast<int>(RoundEven(z)));
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const PixelPosition a = MemberEndPixel(s, member.JointI), b = MemberEndPixel(s, member.JointJ);
        double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        double dx = x2 - x1, dy = y2 - y1;
        double length = std::sqrt(dx * dx + dy * dy);
        const int lt = member.LoadType[static_cast<std::size_t>(c)];
        // Members without a load type in this loading, with one out of range, or with both ends on
        // one pixel are skipped.
        if (lt <= 0 || lt > MaxLoadTypes || length == 0) continue;
        const PlaneLoadTypeRecord& load = s.PlaneLoadTypeTable[lt];
        if (load.LoadType != 0) {  // over the horizontal projection
            // Length becomes the signed dx and the band sits at the higher end's row (smaller y);
            // a vertical member has no projection and is skipped.
            length = dx;
            dy = 0;
            y1 = y2 = std::min(y1, y2);
            if (length == 0) continue;
        }
        // The band lies 12·zoom pixels off the member along (dy, −dx)/length; for a projected load
        // that is (0, −1) whichever way the member runs, since length is dx itself.
        const PixelPosition base{x1 + 12 * z * dy / length, y1 - 12 * z * dx / length};
        const bool uniform = load.Q != 0;
        // A uniform load gets 7·zoom dotted lines one pixel apart, boxed in below; other loads get
        // one. Below zoom 1/7 an unrounded hatch is under 1 and only the base line is drawn.
        const double hatch = uniform ? (hatchRounded ? RoundEven(7 * z) : 7 * z) : 1;
        const CanvasColour lineColour = PaletteColour(uniform ? 14 : 6);
        canvas.line(base.x, base.y, base.x + dx, base.y + dy, lineColour);
        if (hatch < 1) continue;
        canvas.setPenStyle(PenStyle::Dot);
        PixelPosition last = base;
        for (int k = 1; k <= hatch; ++k) {
            last = {base.x + k * dy / length, base.y - k * dx / length};
            canvas.line(last.x, last.y, last.x + dx, last.y + dy, PaletteColour(6));
        }
        canvas.setPenStyle(PenStyle::Solid);
        if (uniform) {
            canvas.line(base.x, base.y, last.x, last.y, PaletteColour(14));
            canvas.line(last.x, last.y, last.x + dx, last.y + dy, PaletteColour(14));
            canvas.line(last.x + dx, last.y + dy, base.x + dx, base.y + dy, PaletteColour(14));
        }
        DrawTextItem(s, canvas, "#" + std::to_string(lt), (x1 + x2) / 2 + 30 * z * dy / length,
                     (y1 + y2) / 2 - 30 * z * dx / length, 14, t);

        canvas.setPenWidth(penWidth);
        for (int k = 1; k < PointLoadSlots; ++k) {
            const double p = load.P[static_cast<std::size_t>(k)];
            if (p == 0) continue;
            // A is measured from the member's JointI towards its JointJ, along the member or, for a load over
            // the projection, along X: for a member drawn from right to left that is to the left.
            const double w = load.A[static_cast<std::size_t>(k)] * sc;
            const double reach = std::fabs(length);
            // Dividing by the unsigned length keeps dx's sign, so the point lies A·scale pixels
            // from JointI, leftwards for a negative projected dx.
            const PixelPosition at{base.x + w * dx / reach, base.y + w * dy / reach};
            // The arrow shows the way the analysis pushes: a load over the projection always downward, a
            // load along the member across it, turned a quarter from the member's direction from I to J.
            const double angle = load.LoadType != 0 ? -DrawingPi / 2 : VectorAngle(0, dx, 0, dy) - DrawingPi / 2;
            const PixelPosition tail{at.x + 30 * z * std::cos(angle), at.y + 30 * z * std::sin(angle)};
            const double head = 5 * z;
            const CanvasColour yellow = PaletteColour(14);
            canvas.line(at.x, at.y, tail.x, tail.y, yellow);
            // A positive load has its head at the load point, pointing into the member; a negative
            // one has it at the tail, turned back by π.
            if (p > 0) {
                canvas.line(at.x, at.y, at.x + head * std::cos(angle + 0.4), at.y + head * std::sin(angle + 0.4), yellow);
                canvas.line(at.x, at.y, at.x + head * std::cos(angle - 0.4), at.y + head * std::sin(angle - 0.4), yellow);
            } else {
                const double back = angle + DrawingPi;
                canvas.line(tail.x, tail.y, tail.x + head * std::cos(back + 0.4), tail.y + head * std::sin(back + 0.4), yellow);
                canvas.line(tail.x, tail.y, tail.x + head * std::cos(back - 0.4), tail.y + head * std::sin(back - 0.4), yellow);
            }
        }
        canvas.setPenWidth(1);
    }

    // Joint forces; moments are not drawn.
    canvas.setPenWidth(penWidth);
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    for (int j = 1; j <= joints; ++j) {
        const PlaneJointLoadRecord& load = s.PlaneJointLoadTable[j];
        const double px = load.Px[static_cast<std::size_t>(c)], py = load.Py[static_cast<std::size_t>(c)];
        if (!(std::sqrt(px * px + py * py) > 0)) continue;
        const PixelPosition at = JointPixel(s, j);
        double angle = VectorAngle(0, px, 0, py);
        // Example: force (0, 10) has angle π/2, which becomes −π/2: the shaft runs away from the
        // joint opposite the force, head at the joint. Force (−10, 0) has angle π: the shaft runs
        // along the force, head at its tip. Either way the arrow points the way the force acts.
        const bool headAtJoint = angle < DrawingPi;
        if (headAtJoint) angle -= DrawingPi;
        const PixelPosition tip{at.x + 30 * z * std::cos(angle), at.y + 30 * z * std::sin(angle)};
        const double head = 5 * z;
        OutputLine(s, canvas, at.x, at.y, tip.x, tip.y, 13, -1, 0, 1);
        if (headAtJoint) {
            OutputLine(s, canvas, at.x, at.y, at.x + head * std::cos(angle + 0.322), at.y + head * std::sin(angle + 0.322), 13, -1, 0, 1);
            OutputLine(s, canvas, at.x, at.y, at.x + head * std::cos(angle + 5.96), at.y + head * std::sin(angle + 5.96), 13, -1, 0, 1);
        } else {
            OutputLine(s, canvas, tip.x, tip.y, tip.x + head * std::cos(angle + 2.81), tip.y + head * std::sin(angle + 2.81), 13, -1, 0, 1);
            OutputLine(s, canvas, tip.x, tip.y, tip.x + head * std::cos(angle + 3.46), tip.y + head * std::sin(angle + 3.46), 13, -1, 0, 1);
        }
    }
    canvas.setPenWidth(1);
}

}  // namespace kiv1
