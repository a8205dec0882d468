#pragma once
// Drawing helpers of the view canvases on top of the platform surface: palette colours, dotted, dashed and
// dash-dot lines, wide lines, filled boxes and discs, and polygons drawn with a merging pen (each pixel
// becomes the bitwise OR of the canvas and the colour).

#include "platform/qt/surface.h"

#include <optional>
#include <vector>

namespace kiv3d {

using platform::Colour;

enum class LineStyle { Solid = 0, Dashed = 1, Dotted = 2, DashDot = 3 };

// A palette index below 16 gives that palette colour, any other value is an RGB colour (0xBBGGRR).
Colour ViewColour(int colourOrPalette);

// A line without its end point, in a style, `width` pixels wide (a wide line is drawn as parallel strokes).
void DrawStyledLine(platform::Surface& s, double x1, double y1, double x2, double y2, Colour c,
                    LineStyle style = LineStyle::Solid, int width = 1);
// The box between two corners (any order), right and bottom edges included, filled.
void FillBox(platform::Surface& s, int x1, int y1, int x2, int y2, Colour c);
// A circle of radius r around (x, y), its outline in pen and, when given, filled.
void DrawCircle(platform::Surface& s, double x, double y, double r, Colour pen, std::optional<Colour> fill = std::nullopt);
// A filled polygon drawn with the merging pen: outline and fill are ORed into the canvas.
void DrawMergedPolygon(platform::Surface& s, const std::vector<platform::Point>& points, Colour outline, Colour fill);
// A point rounded to the nearest pixel.
platform::Point RoundedPoint(double x, double y);

}  // namespace kiv3d
