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
    if (!(v == v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -limit, limit)));
}

// Dash patterns of the pen styles in pixels: on, off, on, off.
struct DashPattern {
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
    surface_->setBackColor(0);
    surface_->clear();
}

std::int32_t SurfacePlaneCanvas::pixel(int x, int y) const
{
    const platform::Colour c = surface_->pixel(x, y);
    if (c == platform::NoPixel) return -1;
    return static_cast<std::int32_t>(c & 0xFFFFFFu);
}

void SurfacePlaneCanvas::strokeLine(int x1, int y1, int x2, int y2, CanvasColour colour)
{
    const DashPattern pattern = PatternOf(penStyle_);
    if (pattern.parts == 0) {
        surface_->drawLine(x1, y1, x2, y2, colour);
        return;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return;
    double at = 0;
    int part = 0;
    while (at < length) {
        const double next = std::min(length, at + pattern.length[part]);
        if (part % 2 == 0) {
            const int ax = Pixel(x1 + dx * at / length), ay = Pixel(y1 + dy * at / length);
            const int bx = Pixel(x1 + dx * next / length), by = Pixel(y1 + dy * next / length);
            if (ax == bx && ay == by)
                surface_->setPixel(ax, ay, colour);
            else
                surface_->drawLine(ax, ay, bx, by, colour);
        }
        at = next;
        part = (part + 1) % pattern.parts;
    }
}

void SurfacePlaneCanvas::line(double x1, double y1, double x2, double y2, CanvasColour colour)
{
    const int ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
    if (penWidth_ <= 1) {
        strokeLine(ax, ay, bx, by, colour);
        return;
    }
    // A wide pen: parallel strokes side by side across the line's minor direction.
    const bool steep = std::abs(by - ay) > std::abs(bx - ax);
    const int first = -(penWidth_ - 1) / 2;
    for (int k = first; k < first + penWidth_; ++k) {
        if (steep)
            strokeLine(ax + k, ay, bx + k, by, colour);
        else
            strokeLine(ax, ay + k, bx, by + k, colour);
    }
}

void SurfacePlaneCanvas::box(double x1, double y1, double x2, double y2, CanvasColour colour)
{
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
    surface_->fillRect(platform::Rect{left, top, right + 1, bottom + 1}, colour);
}

void SurfacePlaneCanvas::circle(double x, double y, double r, CanvasColour colour)
{
    const int cx = Pixel(x), cy = Pixel(y);
    const int radius = Pixel(r);
    for (int k = 0; k < penWidth_; ++k) {
        const int rk = radius - (penWidth_ - 1) / 2 + k;
        if (rk <= 0) continue;
        surface_->drawEllipse(platform::Rect{cx - rk, cy - rk, cx + rk + 1, cy + rk + 1}, colour);
    }
}

void SurfacePlaneCanvas::polygon(const std::vector<CanvasPoint>& points, CanvasColour outline,
                                 std::optional<CanvasColour> fill)
{
    std::vector<platform::Point> corners;
    corners.reserve(points.size());
    for (const CanvasPoint& p : points) corners.push_back({p.x, p.y});
    surface_->drawPolygon(corners, outline, fill);
}

void SurfacePlaneCanvas::bezier(const std::array<CanvasPoint, 4>& points, CanvasColour colour)
{
    std::vector<platform::Point> controls;
    for (const CanvasPoint& p : points) controls.push_back({p.x, p.y});
    surface_->drawBezier(controls, colour);
}

void SurfacePlaneCanvas::text(int x, int y, const std::string& text, CanvasColour colour,
                              const std::string& fontName, double sizePoints)
{
    platform::Font font;
    font.name = fontName;
    font.size = sizePoints;
    font.bold = false;
    surface_->setFont(font);
    surface_->drawText(x, y, text, colour);
}

}  // namespace kiv1
