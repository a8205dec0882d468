/*
 * Draws the data-entry page's pictures onto a platform::Surface. DrawPlanePageIcon dispatches on
 * the icon name. Section outlines are unit-square polygons scaled into the box by fillShape, and
 * orientation icons turn one channel outline by quarter turns. Support and member-end pictures are
 * drawn with fixed pixel offsets from the box centre. The two sketch functions first clear the
 * whole surface to Paper and then draw fixed diagrams from lines, arrows and 7-point labels.
 * Colours are written as 0xBBGGRR.
 */
#include "planeframe/ui/plane_page_icons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv1 {
namespace {

constexpr platform::Colour Ink = 0x800000;    // dark blue (0xBBGGRR)
constexpr platform::Colour Steel = 0xFF0000;  // blue
constexpr platform::Colour Black = 0x000000;
constexpr platform::Colour Paper = 0xFFFFFF;

using P = platform::Point;

// Maps each unit point to pixels by truncating x*width and y*height. For example, a box with left
// 10 and width 40 sends x = .15 to 10 + 6 = 16. The polygon is outlined in Ink and filled with
// Steel.
void fillShape(platform::Surface& s, const platform::Rect& b, std::vector<std::pair<double, double>> unit)
{
    std::vector<P> points;
    for (auto [x, y] : unit)
        points.push_back({b.left + static_cast<int>(x * b.width()), b.top + static_cast<int>(y * b.height())});
    s.drawPolygon(points, Ink, Steel);
}

// An I, channel or angle outline in the unit square.
void section(platform::Surface& s, const platform::Rect& b, const std::string& name)
{
    // A name outside these five draws nothing here; DrawPlanePageIcon only passes these five.
    if (name == "INP")
        fillShape(s, b, {{.15, .1}, {.85, .1}, {.85, .25}, {.57, .25}, {.57, .75}, {.85, .75}, {.85, .9}, {.15, .9}, {.15, .75},
                         {.43, .75}, {.43, .25}, {.15, .25}});
    else if (name == "CPRO")
        fillShape(s, b, {{.25, .1}, {.8, .1}, {.8, .25}, {.42, .25}, {.42, .75}, {.8, .75}, {.8, .9}, {.25, .9}});
    else if (name == "LPRO")
        fillShape(s, b, {{.2, .1}, {.37, .1}, {.37, .73}, {.85, .73}, {.85, .9}, {.2, .9}});
    else if (name == "L2PRO") {
        // The two angles stand back to back with a gap from .48 to .52 between them.
        fillShape(s, b, {{.4, .1}, {.48, .1}, {.48, .73}, {.48, .9}, {.1, .9}, {.1, .73}, {.4, .73}});
        fillShape(s, b, {{.52, .1}, {.6, .1}, {.6, .73}, {.9, .73}, {.9, .9}, {.52, .9}});
    } else if (name == "BKESIT")
        fillShape(s, b, {{.3, .1}, {.7, .1}, {.7, .9}, {.3, .9}});
}

// A channel turned to face right, up, left or down.
void orientation(platform::Surface& s, const platform::Rect& b, int quarter)
{
    // This is the same outline as "CPRO". Its web lies at x .25 to .42 and the flanges reach
    // right, so with no turn the open side faces right.
    std::vector<std::pair<double, double>> c = {{.25, .1}, {.8, .1}, {.8, .25}, {.42, .25}, {.42, .75}, {.8, .75}, {.8, .9}, {.25, .9}};
    for (auto& [x, y] : c)
        for (int q = 0; q < quarter; ++q) {
            // (x, y) becomes (y, 1 − x), which keeps every point inside the unit square. One turn
            // sends (.8, .1) to (.1, .2).
            const double nx = y, ny = 1 - x;  // a quarter turn counter-clockwise
            x = nx, y = ny;
        }
    fillShape(s, b, c);
}

void support(platform::Surface& s, const platform::Rect& b, int code)
{
    // The picture spans from a quarter of the height below the top to a quarter above the bottom,
    // centred on mx.
    const int mx = (b.left + b.right) / 2, top = b.top + b.height() / 4, base = b.bottom - b.height() / 4;
    if (code == 1) {
        s.fillRect({b.left + 3, base - 3, b.right - 3, base}, Black);
        // Hatch strokes every 4 px slant down-left below the bar.
        for (int x = b.left + 4; x < b.right - 4; x += 4) s.drawLine(x, base, x - 3, base + 4, Black);
        s.fillRect({mx - 2, top, mx + 2, base - 3}, Black);
        return;
    }
    // Codes other than 1 draw an unfilled triangle whose base is half the box width.
    s.drawPolygon({{mx, top}, {mx - b.width() / 4, base - 2}, {mx + b.width() / 4, base - 2}}, Black, std::nullopt);
    if (code == 3) {
        // Code 3 adds two 5 px circles under the triangle's base.
        s.drawEllipse({mx - 7, base - 2, mx - 2, base + 3}, Black);
        s.drawEllipse({mx + 2, base - 2, mx + 7, base + 3}, Black);
    }
    s.drawLine(b.left + 3, base + 3, b.right - 3, base + 3, Black);
}

void endCondition(platform::Surface& s, const platform::Rect& b, int code, bool secondEnd)
{
    const int mid = (b.top + b.bottom) / 2, mx = (b.left + b.right) / 2;
    // The first end draws the bar from the centre to the right edge; the second end draws it from
    // the left edge to the centre.
    const int from = secondEnd ? b.left + 2 : mx, to = secondEnd ? mx : b.right - 2;
    s.fillRect({from, mid - 1, to, mid + 2}, Black);
    switch (code) {
    case 0: s.fillRect({mx - 5, mid - 5, mx + 6, mid + 6}, Black); break;
    case 1:
    // Codes 1 and 2 draw the same open circle, filled with Paper so the bar does not show through
    // it.
    case 2: s.drawEllipse({mx - 5, mid - 5, mx + 6, mid + 6}, Black, Paper); break;
    // Code 3 and any other code draw two vertical strokes across the bar.
    default:
        s.fillRect({mx - 4, mid - 9, mx - 2, mid + 10}, Black);
        s.fillRect({mx + 2, mid - 9, mx + 4, mid + 10}, Black);
        break;
    }
}

}  // namespace

bool DrawPlanePageIcon(platform::Surface& surface, const platform::Rect& box, const std::string& name)
{
    if (name == "INP" || name == "CPRO" || name == "LPRO" || name == "L2PRO" || name == "BKESIT") {
        section(surface, box, name);
        return true;
    }
    if (name == "PIPE") {
        // Both insets come from the width alone, so the rings are circles only in a square box. A
        // 36 px box gives an outer inset of 6 and a hole inset of 12.
        const int inset = box.width() / 6;
        surface.drawEllipse({box.left + inset, box.top + inset, box.right - inset, box.bottom - inset}, Ink, Steel);
        const int hole = box.width() / 3;
        surface.drawEllipse({box.left + hole, box.top + hole, box.right - hole, box.bottom - hole}, Ink, Paper);
        return true;
    }
    const char* orientations[4] = {"PROSAG", "PROUST", "PROSOL", "PROALT"};
    for (int q = 0; q < 4; ++q)
        if (name == orientations[q]) {
            // Right, up, left, down: the channel's open side.
            const int turns[4] = {2, 3, 0, 1};
            orientation(surface, box, turns[q]);
            return true;
        }
    // Matches "MES1" to "MES3" only.
    for (int code = 1; code <= 3; ++code)
        if (name == "MES" + std::to_string(code)) {
            support(surface, box, code);
            return true;
        }
    // Codes 0 to 3 each have a first-end ("MESL") and a second-end ("MESR") name.
    for (int code = 0; code <= 3; ++code) {
        if (name == "MESL" + std::to_string(code)) {
            endCondition(surface, box, code, false);
            return true;
        }
        if (name == "MESR" + std::to_string(code)) {
            endCondition(surface, box, code, true);
            return true;
        }
    }
    return false;
}

namespace {

void arrow(platform::Surface& s, int x1, int y1, int x2, int y2)
{
    s.drawLine(x1, y1, x2, y2, Black);
    // The length is held at 1 or more, so a zero-length arrow causes no division by zero.
    const double dx = x2 - x1, dy = y2 - y1, len = std::max(1.0, std::hypot(dx, dy));
    const double ux = dx / len, uy = dy / len;
    // Each barb ends 6 px back along the shaft and 3 px to one side. An arrow from (0, 0) to (10,
    // 0) gets barbs ending at (4, −3) and (4, 3).
    s.drawLine(x2, y2, x2 - static_cast<int>(6 * ux - 3 * uy), y2 - static_cast<int>(6 * uy + 3 * ux), Black);
    s.drawLine(x2, y2, x2 - static_cast<int>(6 * ux + 3 * uy), y2 - static_cast<int>(6 * uy - 3 * ux), Black);
}

void label(platform::Surface& s, int x, int y, const std::string& text)
{
    // The font is set again on each call, so labels are never drawn in whatever font the surface
    // held before.
    platform::Font font;
    font.name = "Tahoma";
    font.size = 7;
    s.setFont(font);
    s.drawText(x, y, text, Ink);
}

}  // namespace

void DrawLoadTypeSketch(platform::Surface& s, int width, int height)
{
    s.setBackColor(Paper);
    s.clear();
    // Type 0 is drawn in the top half and type 1 in the bottom half.
    const int h = height / 2;
    // Type 0: an inclined member from i with a load at right angles at A.
    label(s, 4, 2, "0");
    const int x1 = 14, y1 = h - 12, x2 = width - 12, y2 = 22;
    s.drawLine(x1, y1, x2, y2, Black);
    // P sits 45 % of the way from i to j.
    const double t = 0.45, px = x1 + t * (x2 - x1), py = y1 + t * (y2 - y1);
    // (dy, −dx) is at right angles to the member. The arrow starts 24 px back along it and ends on
    // the member at P.
    const double nx = (y2 - y1), ny = -(x2 - x1), n = std::hypot(nx, ny);
    arrow(s, static_cast<int>(px - 24 * nx / n), static_cast<int>(py - 24 * ny / n), static_cast<int>(px), static_cast<int>(py));
    label(s, static_cast<int>(px - 24 * nx / n) - 14, static_cast<int>(py - 24 * ny / n) - 4, "P");
    label(s, x1 - 8, y1 - 4, "i");
    label(s, x2 + 2, y2 - 6, "j");
    label(s, static_cast<int>((x1 + px) / 2) + 4, static_cast<int>((y1 + py) / 2) + 2, "A");
    // Type 1: vertical loads on a member from i to j, at A1 to A5 from i.
    label(s, 4, h + 2, "1");
    const int by = height - 20;
    s.drawLine(14, by, width - 12, by, Black);
    label(s, 6, by - 4, "i");
    label(s, width - 10, by - 4, "j");
    for (int k = 1; k <= 5; ++k) {
        // The five arrows split the span from x = 14 into six equal parts. With width 146 the
        // spacing is 20, putting the arrows at 34, 54, 74, 94 and 114.
        const int x = 14 + k * (width - 26) / 6;
        arrow(s, x, by - 30, x, by - 1);
        label(s, x - 5, by - 42, "P" + std::to_string(k));
    }
    label(s, 14, by + 4, "A1..A5");
}

void DrawJointLoadSketch(platform::Surface& s, int width, int height)
{
    s.setBackColor(Paper);
    s.clear();
    const int x = width / 2, y = height / 2;
    // The triangle under the joint and the line below it show the support; the Px arrow comes from
    // the left and the Py arrow from above.
    s.drawPolygon({{x, y}, {x - 10, y + 16}, {x + 10, y + 16}}, Black, std::nullopt);
    s.drawLine(x - 14, y + 19, x + 14, y + 19, Black);
    arrow(s, x - 36, y, x - 4, y);
    label(s, x - 40, y - 14, "Px");
    arrow(s, x, y - 30, x, y - 4);
    label(s, x + 4, y - 32, "Py");
    // The circle to the right of the joint stands for the moment M.
    s.drawEllipse({x + 8, y - 16, x + 30, y + 6}, Black);
    label(s, x + 32, y - 14, "M");
}

}  // namespace kiv1
