/*
 * Converts drawing requests in double coordinates into pixels on a platform::Surface. RoundedPoint
 * first rounds each coordinate to a clamped whole pixel. Styled lines then go either to the
 * surface's own line drawing or are plotted pixel by pixel from an on/off pattern, and a wide line
 * repeats one stroke at shifted offsets. DrawMergedPolygon draws into a private black surface and
 * ORs that image into the canvas, reading and writing only the polygon's clipped bounding box.
 */
#include "spaceframe/views/canvas_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

int ClampedPixel(double v)
{
    // Clamps to ±10,000,000 so the int cast cannot overflow; NaN fails the first comparison and
    // lands on -10,000,000. Values in range round to the nearest pixel, so 3.4 gives 3.
    if (!(v > -1e7)) return -10000000;
    if (v > 1e7) return 10000000;
    return static_cast<int>(std::nearbyint(v));
}

// On/off pattern of a style in pixels, repeated along the line.
bool PatternOn(LineStyle style, int step)
{
    switch (style) {
    // Dashed is 18 pixels on and 6 off in every 24; DashDot is 12 on, 4 off, 3 on and 5 off.
    case LineStyle::Dashed: return step % 24 < 18;
    case LineStyle::Dotted: return step % 2 == 0;
    case LineStyle::DashDot: {
        const int k = step % 24;
        return k < 12 || (k >= 16 && k < 19);
    }
    default: return true;
    }
}

void PatternLine(platform::Surface& s, int x1, int y1, int x2, int y2, Colour c, LineStyle style)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int steps = std::max(dx, dy);
    // Past 100,000 steps the pattern is dropped and the surface draws a solid line, which keeps
    // the per-pixel loop bounded.
    if (steps > 100000) {  // far off the canvas: plot only what may be on it
        s.drawLine(x1, y1, x2, y2, c);
        return;
    }
    // k runs from 0 to steps-1, so the end point is never plotted and a zero-length line plots
    // nothing. The pattern restarts at the first end for every stroke.
    for (int k = 0; k < steps; ++k) {
        if (!PatternOn(style, k)) continue;
        const double t = static_cast<double>(k) / steps;
        s.setPixel(static_cast<int>(std::nearbyint(x1 + t * (x2 - x1))),
                   static_cast<int>(std::nearbyint(y1 + t * (y2 - y1))), c);
    }
}

}  // namespace

Colour ViewColour(int colourOrPalette)
{
    if (colourOrPalette >= 0 && colourOrPalette < 16) return platform::paletteColour(colourOrPalette);
    return static_cast<Colour>(colourOrPalette) & 0xFFFFFFu;
}

platform::Point RoundedPoint(double x, double y) { return {ClampedPixel(x), ClampedPixel(y)}; }

void DrawStyledLine(platform::Surface& s, double x1, double y1, double x2, double y2, Colour c, LineStyle style,
                    int width)
{
    const platform::Point a = RoundedPoint(x1, y1), b = RoundedPoint(x2, y2);
    width = std::max(width, 1);
    // Wide lines: strokes side by side across the line's main direction.
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    for (int w = 0; w < width; ++w) {
        // The offsets centre the strokes on the line: width 3 gives -1, 0, 1 and width 4 gives -1,
        // 0, 1, 2. A steep line is widened in x, a flatter one in y.
        const int off = w - (width - 1) / 2;
        const int ox = steep ? off : 0, oy = steep ? 0 : off;
        if (style == LineStyle::Solid)
            s.drawLine(a.x + ox, a.y + oy, b.x + ox, b.y + oy, c);
        else
            PatternLine(s, a.x + ox, a.y + oy, b.x + ox, b.y + oy, c, style);
    }
}

void FillBox(platform::Surface& s, int x1, int y1, int x2, int y2, Colour c)
{
    // The +1 makes the right and bottom edges inclusive: corners (5, 2) and (3, 4) pass the
    // rectangle {3, 2, 6, 5}.
    s.fillRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, c);
}

void DrawCircle(platform::Surface& s, double x, double y, double r, Colour pen, std::optional<Colour> fill)
{
    const platform::Point c = RoundedPoint(x, y);
    const int radius = std::max(0, static_cast<int>(std::nearbyint(r)));
    s.drawEllipse({c.x - radius, c.y - radius, c.x + radius + 1, c.y + radius + 1}, pen, fill);
}

void DrawMergedPolygon(platform::Surface& s, const std::vector<platform::Point>& points, Colour outline, Colour fill)
{
    if (points.empty()) return;
    int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(), bottom = right;
    for (const platform::Point& p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // The bounding box is clipped to the canvas; a polygon wholly off it returns here without
    // drawing anything.
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right + 1, s.width()), bottom = std::min(bottom + 1, s.height());
    if (left >= right || top >= bottom) return;
    // Draw the polygon alone on black, then OR what it covers into the canvas.
    platform::Surface mask(right - left, bottom - top, 0);
    std::vector<platform::Point> shifted(points);
    for (platform::Point& p : shifted) p = {p.x - left, p.y - top};
    mask.drawPolygon(shifted, outline, fill);
    const platform::Rect area{left, top, right, bottom};
    const std::vector<Colour> drawn = mask.readPixels({0, 0, right - left, bottom - top});
    std::vector<Colour> canvas = s.readPixels(area);
    // The mask is 0 wherever the polygon did not draw, so ORing leaves those canvas pixels
    // unchanged.
    for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] |= drawn[i];
    s.writePixels(area, canvas);
}

}  // namespace kiv3d
