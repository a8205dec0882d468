/*
 * Implements PlaneCanvas on a platform surface. Coordinates are rounded and bounded by Pixel.
 * Lines go through penLine, which clips far-reaching lines and widens the pen, then through
 * strokeLine, which applies the dash pattern. Box outlines, polygon edges and flattened Bézier
 * curves all reuse penLine, so every one of them follows the pen style and width set through
 * setPenStyle and setPenWidth. Text is painted from pixel lists that stampOf renders once per
 * text, font, size and colour and keeps in stamps_.
 */
#include "planeframe/drawing/qt/surface_plane_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv1 {
namespace {

// Canvas coordinates are rounded to the nearest pixel and held inside a range where the surface's
// arithmetic cannot overflow, whatever the zoom.
int Pixel(double v)
{
    constexpr double limit = 1.0e8;
    // NaN is the only value unequal to itself; it maps to pixel 0.
    if (!(v == v)) return 0;
    // nearbyint uses the current rounding mode; in the default mode halves go to even, so 2.5
    // gives 2.
    return static_cast<int>(std::nearbyint(std::clamp(v, -limit, limit)));
}

// Dash patterns of the pen styles in pixels: on, off, on, off.
struct DashPattern {
    // Pattern entries at even indexes are drawn, odd ones are gaps.
    int parts = 0;
    int length[4] = {0, 0, 0, 0};
};

DashPattern PatternOf(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {2, {18, 6, 0, 0}};
    case PenStyle::Dot: return {2, {3, 3, 0, 0}};
    case PenStyle::DashDot: return {4, {9, 6, 3, 6}};
    case PenStyle::Solid: break;
    }
    // Solid yields zero parts, which strokeLine takes as a plain line.
    return {};
}

}  // namespace

SurfacePlaneCanvas::SurfacePlaneCanvas(int width, int height)
    : owned_(std::make_unique<platform::Surface>(width, height, 0)), surface_(owned_.get())
{
}

SurfacePlaneCanvas::SurfacePlaneCanvas(platform::Surface& surface) : surface_(&surface) {}

int SurfacePlaneCanvas::width() const { return surface_->width(); }
int SurfacePlaneCanvas::height() const { return surface_->height(); }

void SurfacePlaneCanvas::clear()
{
    // Background colour 0 clears the canvas to black.
    surface_->setBackColor(0);
    surface_->clear();
}

std::int32_t SurfacePlaneCanvas::pixel(int x, int y) const
{
    const platform::Colour c = surface_->pixel(x, y);
    if (c == platform::NoPixel) return -1;
    // Only the low 24 colour bits are kept, so any non-missing pixel is 0 or more and −1 stays
    // free to mean no pixel.
    return static_cast<std::int32_t>(c & 0xFFFFFFu);
}

void SurfacePlaneCanvas::strokeLine(int x1, int y1, int x2, int y2, CanvasColour colour, double phase)
{
    const DashPattern pattern = PatternOf(penStyle_);
    if (pattern.parts == 0) {
        surface_->drawLine(x1, y1, x2, y2, colour);
        return;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // A dashed line of zero length draws nothing, unlike the solid branch above.
    if (length <= 0) return;
    // Find where in the pattern the line starts.
    int period = 0;
    for (int k = 0; k < pattern.parts; ++k) period += pattern.length[k];
    // e.g. dash-dot has a period of 9 + 6 + 3 + 6 = 24; phase 50 leaves 50 mod 24 = 2, so the line
    // starts 2 pixels into the first dash, with 7 pixels of it left.
    double into = std::fmod(std::max(phase, 0.0), static_cast<double>(period));
    int part = 0;
    // into is below the period, so this skips at most one cycle of parts.
    while (into >= pattern.length[part]) {
        into -= pattern.length[part];
        part = (part + 1) % pattern.parts;
    }
    double at = 0;
    while (at < length) {
        // Only the first piece is shortened by the leftover phase; into is zeroed for the rest.
        const double next = std::min(length, at + pattern.length[part] - into);
        into = 0;
        if (part % 2 == 0) {
            const int ax = Pixel(x1 + dx * at / length), ay = Pixel(y1 + dy * at / length);
            const int bx = Pixel(x1 + dx * next / length), by = Pixel(y1 + dy * next / length);
            // A piece shorter than a pixel rounds to a single point and is set directly.
            if (ax == bx && ay == by)
                surface_->setPixel(ax, ay, colour);
            else
                surface_->drawLine(ax, ay, bx, by, colour);
        }
        at = next;
        part = (part + 1) % pattern.parts;
    }
}

void SurfacePlaneCanvas::penLine(double x1, double y1, double x2, double y2, CanvasColour colour)
{
    // Lines within a wide band about the canvas are drawn as given; a line reaching farther (a view
    // zoomed far in) is cut to the canvas first, keeping its dash pattern's phase, so that its length
    // off the canvas costs nothing.
    constexpr double reach = 4096;
    const double w = width(), h = height();
    // Only lines reaching more than 4096 pixels past the canvas are clipped; nearer lines keep
    // their exact endpoints.
    const bool far = std::min(x1, x2) < -reach || std::max(x1, x2) > w + reach || std::min(y1, y2) < -reach ||
                     std::max(y1, y2) > h + reach;
    double phase = 0;
    if (far) {
        const double margin = 16;
        const double dx = x2 - x1, dy = y2 - y1;
        double t0 = 0, t1 = 1;
        // Clips by parameter t along the line against the canvas widened by 16 pixels: t0 rises at
        // entering edges and t1 falls at leaving edges. e.g. y fixed, x from −10000 to 100 on an
        // 800-wide canvas: t0 = 9984 / 10100, so the clipped start is at x = −16.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x1 + margin, w + margin - x1, y1 + margin, h + margin - y1};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) return;  // parallel to this edge and outside it
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
        // Written as a negation so that NaN parameters also end here.
        if (!(t0 <= t1)) return;  // wholly outside the canvas
        // The clipped-off length becomes the dash phase, so dashes fall where they would on the
        // whole line.
        phase = t0 * std::hypot(dx, dy);
        // The new start is computed before x1 and y1 are overwritten, because the new end still
        // needs the original start.
        const double cx1 = x1 + t0 * dx, cy1 = y1 + t0 * dy;
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
        x1 = cx1;
        y1 = cy1;
    }
    const int ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
    if (penWidth_ <= 1) {
        strokeLine(ax, ay, bx, by, colour, phase);
        return;
    }
    // A wide pen: parallel strokes side by side across the line's minor direction.
    const bool steep = std::abs(by - ay) > std::abs(bx - ax);
    // Strokes are centred on the line: width 3 gives offsets −1..1, width 4 gives −1..2.
    const int first = -(penWidth_ - 1) / 2;
    for (int k = first; k < first + penWidth_; ++k) {
        if (steep)
            strokeLine(ax + k, ay, bx + k, by, colour, phase);
        else
            strokeLine(ax, ay + k, bx, by + k, colour, phase);
    }
}

void SurfacePlaneCanvas::line(double x1, double y1, double x2, double y2, CanvasColour colour)
{
    penLine(x1, y1, x2, y2, colour);
}

void SurfacePlaneCanvas::box(double x1, double y1, double x2, double y2, CanvasColour colour)
{
    // The corners are normalised, and the outline is drawn with line() so that it follows pen
    // style and width.
    const int left = std::min(Pixel(x1), Pixel(x2)), right = std::max(Pixel(x1), Pixel(x2));
    const int top = std::min(Pixel(y1), Pixel(y2)), bottom = std::max(Pixel(y1), Pixel(y2));
    line(left, top, right, top, colour);
    line(right, top, right, bottom, colour);
    line(right, bottom, left, bottom, colour);
    line(left, bottom, left, top, colour);
}

void SurfacePlaneCanvas::filledBox(double x1, double y1, double x2, double y2, CanvasColour colour)
{
    const int left = std::min(Pixel(x1), Pixel(x2)), right = std::max(Pixel(x1), Pixel(x2));
    const int top = std::min(Pixel(y1), Pixel(y2)), bottom = std::max(Pixel(y1), Pixel(y2));
    // The +1 takes the fill one pixel past the larger corner, so (x, y, x, y) fills that one
    // pixel.
    surface_->fillRect(platform::Rect{left, top, right + 1, bottom + 1}, colour);
}

void SurfacePlaneCanvas::circle(double x, double y, double r, CanvasColour colour)
{
    const int cx = Pixel(x), cy = Pixel(y);
    const int radius = Pixel(r);
    for (int k = 0; k < penWidth_; ++k) {
        // The pen width becomes concentric rings centred on the radius; e.g. width 3 and radius 10
        // give rings 9, 10 and 11. Rings of radius 0 or less are skipped.
        const int rk = radius - (penWidth_ - 1) / 2 + k;
        if (rk <= 0) continue;
        surface_->drawEllipse(platform::Rect{cx - rk, cy - rk, cx + rk + 1, cy + rk + 1}, colour);
    }
}

void SurfacePlaneCanvas::polygon(const std::vector<CanvasPoint>& points, CanvasColour outline,
                                 std::optional<CanvasColour> fill)
{
    if (points.empty()) return;
    if (fill) {
        std::vector<platform::Point> corners;
        corners.reserve(points.size());
        for (const CanvasPoint& p : points) corners.push_back({p.x, p.y});
        // The fill is drawn without an outline; the outline follows in the current pen, over the
        // fill.
        surface_->drawPolygon(corners, std::nullopt, fill);
    }
    // The outline in the current pen, each edge cut to the canvas like any other line.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CanvasPoint& a = points[i];
        // The modulo joins the last point back to the first, closing the outline.
        const CanvasPoint& b = points[(i + 1) % points.size()];
        penLine(a.x, a.y, b.x, b.y, outline);
    }
}

void SurfacePlaneCanvas::bezier(const std::array<CanvasPoint, 4>& points, CanvasColour colour)
{
    // Flattened into short lines, as many as the control polygon is long (4 pixels each, 4 to 256).
    const CanvasPoint p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    auto span = [](CanvasPoint a, CanvasPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); };
    const double length = span(p0, p1) + span(p1, p2) + span(p2, p3);
    // About one segment per 4 pixels of control-polygon length: 100 pixels give 25, while 8 pixels
    // give 2, raised to 4. The min keeps the int conversion in range.
    const int steps = std::clamp(static_cast<int>(std::min(length / 4.0, 1.0e6)), 4, 256);
    double px = p0.x, py = p0.y;
    for (int k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const double u = 1.0 - t;
        // Cubic Bernstein form, rounded to whole pixels.
        const double x = std::round(u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x);
        const double y = std::round(u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y);
        // Points that round to the previous one are skipped, so no zero-length segments are drawn.
        if (x == px && y == py) continue;
        penLine(px, py, x, y, colour);
        px = x;
        py = y;
    }
}

const SurfacePlaneCanvas::TextStamp& SurfacePlaneCanvas::stampOf(const std::string& text, const std::string& fontName,
                                                                  double sizePoints, CanvasColour colour)
{
    TextKey key{text, fontName, sizePoints, colour};
    if (auto found = stamps_.find(key); found != stamps_.end()) return found->second;
    // Clearing discards every stamp; the reference returned below always points into the map as it
    // stands after the clear.
    if (stamps_.size() > 20000) stamps_.clear();  // labels of many models: start afresh

    platform::Font font;
    font.name = fontName;
    font.size = sizePoints;
    font.bold = false;
    constexpr int margin = 8;  // room for glyphs reaching outside their cell
    // A 1 × 1 surface only measures the text, so the scratch surface can be sized.
    platform::Surface measure(1, 1, 0);
    measure.setFont(font);
    const int width = measure.textWidth(text) + 2 * margin;
    const int height = measure.textHeight(text) + 2 * margin;
    // The background is chosen to differ from the text colour: white behind black text, black
    // behind any other colour.
    const platform::Colour background = (colour & 0xFFFFFFu) == 0 ? 0xFFFFFFu : 0u;
    platform::Surface scratch(width, height, background);
    scratch.setFont(font);
    scratch.drawText(margin, margin, text, colour);
    TextStamp stamp;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (scratch.pixel(px, py) != background) stamp.emplace_back(px - margin, py - margin);
    return stamps_.emplace(std::move(key), std::move(stamp)).first->second;
}

void SurfacePlaneCanvas::text(int x, int y, const std::string& text, CanvasColour colour,
                              const std::string& fontName, double sizePoints)
{
    if (text.empty()) return;
    // The key uses the 24-bit colour, but the pixels are set in the colour as passed.
    const TextStamp& stamp = stampOf(text, fontName, sizePoints, colour & 0xFFFFFFu);
    for (const auto& [dx, dy] : stamp) surface_->setPixel(x + dx, y + dy, colour);
}

}  // namespace kiv1
