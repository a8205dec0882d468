#pragma once
// The drawing canvas of the plane-frame program, as the drawings see it: a persistent picture in
// pixels (x to the right, y downwards) that keeps what is drawn on it and can be read back pixel by
// pixel. Plain C++; the window side implements it (planeframe/drawing/qt/surface_plane_canvas.h).
//
// Drawing rules: no antialiasing; a line leaves out its end point; boxes include both corners.
// Colours are 0xBBGGRR values (red in the low byte).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv1 {

using CanvasColour = std::uint32_t;

constexpr CanvasColour CanvasRgb(int red, int green, int blue)
{
    return static_cast<CanvasColour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// One of the 16 palette colours (index 0..15; any other index gives black).
CanvasColour PaletteColour(int index);

// Pen styles as the drawings number them.
enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3 };

struct CanvasPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

class PlaneCanvas {
public:
    virtual ~PlaneCanvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // The whole canvas in black.
    virtual void clear() = 0;
    // The colour of one pixel as 0xBBGGRR, or -1 outside the canvas.
    virtual std::int32_t pixel(int x, int y) const = 0;

    // The pen of lines, box outlines, circles and curves: style and width in pixels (at least 1).
    virtual void setPenStyle(PenStyle style) = 0;
    virtual PenStyle penStyle() const = 0;
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;

    // A line in the current pen, its end point left out.
    virtual void line(double x1, double y1, double x2, double y2, CanvasColour colour) = 0;
    // The outline of the box between two corners (any order), in the current pen.
    virtual void box(double x1, double y1, double x2, double y2, CanvasColour colour) = 0;
    // The box between two corners (any order), both corners included, filled solid.
    virtual void filledBox(double x1, double y1, double x2, double y2, CanvasColour colour) = 0;
    // A circle of radius r pixels about (x, y), outline in the current pen, not filled.
    virtual void circle(double x, double y, double r, CanvasColour colour) = 0;
    // A closed polygon: outline in the current pen, inside filled when fill is given.
    virtual void polygon(const std::vector<CanvasPoint>& points, CanvasColour outline,
                         std::optional<CanvasColour> fill) = 0;
    // One cubic Bézier curve through its four control points, in the current pen.
    virtual void bezier(const std::array<CanvasPoint, 4>& points, CanvasColour colour) = 0;
    // A text with its cell's top-left corner at (x, y), not bold, transparent background.
    virtual void text(int x, int y, const std::string& text, CanvasColour colour, const std::string& fontName,
                      double sizePoints) = 0;
};

}  // namespace kiv1
