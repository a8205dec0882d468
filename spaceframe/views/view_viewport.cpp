/*
 * Maps model metres to canvas pixels through a viewport's origin and scale, and fits that viewport
 * to a model. ZoomAllExtent chooses the extent, and FitViewport sets Scale, the origins, the
 * window fields and ZoomAllScale. ViewZoomRatio and ViewLabelSize later measure the current Scale
 * against that ZoomAllScale. Grid lines and snap marks step outward from the origin pixel, thinned
 * by GridMultiplier.
 */
#include "spaceframe/views/view_viewport.h"

#include "controls/grid_thinning.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

void SetWindowFromOrigin(Viewport& v)
{
    // Without a positive scale the right and bottom equal the left and top. Example: OriginX 2,
    // Scale 50, width 500 gives left -2 and right 8.
    v.WindowLeft = -v.OriginX;
    v.WindowTop = -v.OriginY;
    v.WindowRight = v.WindowLeft + (v.Scale > 0 ? v.ViewWidth / v.Scale : 0);
    v.WindowBottom = v.WindowTop + (v.Scale > 0 ? v.ViewHeight / v.Scale : 0);
}

namespace {

// Low and high of one direction: the points' own extent, with the origin taken in when it is near.
void FitOneDirection(double least, double greatest, double fallback, double largestSpan, double& low, double& high)
{
    // Example: points from 1 to 9 give span 8, and low 1 ≤ 2 moves to 0, giving 0 to 9. Points
    // from 3 to 9 keep 3, since 3 > 0.25 · 6. A single point at 5 with fallback 10 gives 5 to 15.
    double span = std::fabs(greatest - least);
    if (span == 0 || (largestSpan > 0 && span > largestSpan)) span = fallback;
    low = least;
    high = least + span;
    // When a fallback smaller than the real span replaced it, this stretches high back to the
    // greatest point, so the model is never cut off.
    if (greatest > high) high = greatest;
    if (low > 0 && low <= 0.25 * span) low = 0;             // origin just left of (below) the model
    if (high < 0 && -high <= 0.25 * span) high = 0;         // origin just right of (above) it
}

}  // namespace

FitExtent ZoomAllExtent(bool found, double minX, double maxX, double minY, double maxY, double defaultX,
                        double defaultY, double largestSpan, double emptyX, double emptyY)
{
    FitExtent e;
    if (!found) {
        e.HighX = emptyX;
        e.HighY = emptyY;
        return e;
    }
    FitOneDirection(minX, maxX, defaultX, largestSpan, e.LowX, e.HighX);
    FitOneDirection(minY, maxY, defaultY, largestSpan, e.LowY, e.HighY);
    return e;
}

void FitViewport(Viewport& v, const FitExtent& e, int width, int height, int margin)
{
    // Clamped to the range of the 16-bit fields before they are stored.
    v.ViewWidth = static_cast<std::int16_t>(std::clamp(width, 0, 32767));
    v.ViewHeight = static_cast<std::int16_t>(std::clamp(height, 0, 32767));
    const double dx = e.HighX - e.LowX, dy = e.HighY - e.LowY;
    // At least 1 pixel, so a margin of half the canvas or more still gives a positive scale.
    const double usableW = std::max(1, v.ViewWidth - 2 * margin);
    const double usableH = std::max(1, v.ViewHeight - 2 * margin);
    // The width fixes the scale unless the height then overflows. Example: usable 600 × 400 and
    // extent 12 × 10 gives 50, then 500 > 400, so 40.
    v.Scale = usableW / dx;
    if (v.Scale * dy > usableH) v.Scale = usableH / dy;
    // These origins put PixelX(LowX) at margin and PixelY(LowY) at ViewHeight − margin.
    v.OriginX = margin / v.Scale - e.LowX;
    v.OriginY = (v.ViewHeight - margin) / v.Scale + e.LowY;
    SetWindowFromOrigin(v);
    v.ZoomAllScale = v.Scale;
}

float ViewLabelSize(const ProgramState& s, const Viewport& v, float largest)
{
    const double size = std::nearbyint(s.LabelFontSize * ViewZoomRatio(v));
    if (largest > 0 && size > largest) return largest;
    return static_cast<float>(std::min(size, 1000.0));
}

double ViewZoomRatio(const Viewport& v) { return v.ZoomAllScale > 0 ? v.Scale / v.ZoomAllScale : 1; }

double GridMultiplier(double step, double scale, double count)
{
    // The negated comparisons also reject NaN.
    if (!(step > 0) || !(scale > 0)) return 0;
    return controls::GridThinning(step * scale, count);
}

std::vector<GridLine> ViewGridLines(const Viewport& v, int width, int height, double step, bool sectionRows)
{
    std::vector<GridLine> lines;
    if (!(step > 0) || !(v.Scale > 0)) return lines;
    const double s = v.Scale;
    // Steps from the origin pixel to the right edge; rows either span the whole height or run from
    // the origin up to the top.
    const double nx = std::nearbyint((width - v.OriginX * s) / (step * s)) + 1;
    const double ny = std::nearbyint((sectionRows ? height : v.OriginY * s) / (step * s)) + 1;
    const double m = GridMultiplier(step, s, std::max(nx, ny));
    if (m == 0) return lines;  // a grid no canvas can show
    // At most about 100 steps after the thinning; the bound keeps the counter far inside an int.
    const double n = std::clamp(std::nearbyint((sectionRows ? nx : std::max(nx, ny)) / m), 0.0, 1000.0);
    // The axes are clamped into the canvas, so the lines start at the visible edge when the origin
    // lies off it.
    const double x0 = std::clamp(v.OriginX * s, 0.0, static_cast<double>(width));
    const double y0 = std::clamp(v.OriginY * s, 0.0, static_cast<double>(height));
    for (int k = 1; k <= n; ++k) {
        const bool bright = k % 5 == 0;
        const double px = (k * step * m + v.OriginX) * s;
        const double py = (v.OriginY - k * step * m) * s;
        if (px > 0 && px < width) lines.push_back({px, y0, px, 0, bright});
        if (py > 0 && py < height) lines.push_back({x0, py, static_cast<double>(width), py, bright});
    }
    return lines;
}

std::vector<SnapMark> SnapMarkPlaces(const Viewport& v, int width, int height, double step)
{
    std::vector<SnapMark> marks;
    if (!(step > 0) || !(v.Scale > 0)) return marks;
    const double s = v.Scale;
    double nx = std::nearbyint((width - v.OriginX * s) / (step * s)) + 1;
    double ny = std::nearbyint(v.OriginY * s / (step * s)) + 1;
    const double m = GridMultiplier(step, s, std::max(nx, ny));
    if (m == 0) return marks;
    nx = std::clamp(std::nearbyint(nx / m), 0.0, 1000.0);
    ny = std::clamp(std::nearbyint(ny / m), 0.0, 1000.0);
    // Unlike the grid lines, marks include the origin and are not limited to the canvas.
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) marks.push_back({(i * step * m + v.OriginX) * s, (v.OriginY - j * step * m) * s});
    return marks;
}

}  // namespace kiv3d
