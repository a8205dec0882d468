#pragma once
// The figures and texts of the plane-frame drawings that can reach a printed report: each is drawn on
// the canvas and, while PrintingDrawing is 1 and DrawingPrintTarget is set, repeated on the print
// target in page millimetres.

#include <optional>
#include <string>

#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// kind -1 a line in palette colour `colour`, -2 a box outline, 0 or more a box filled in palette
// colour `kind`; style > 0 sets the pen style for this figure only (0 solid, 1 dash, 2 dot,
// 3 dash-dot); the canvas pen width is not changed.
void OutputLine(PlaneProgramState& s, PlaneCanvas& canvas, double x1, double y1, double x2, double y2, int colour,
                int kind, int style, int width);
// The same, for a caller that keeps what the print target wrote back into colour and width.
void OutputLineWritingBack(PlaneProgramState& s, PlaneCanvas& canvas, double x1, double y1, double x2, double y2,
                           int& colour, int kind, int style, int& width);

// A circle of radius r pixels about (x, y) in palette colour, drawn with pen width `width` (the pen
// width is 1 again afterwards).
void OutputCircle(PlaneProgramState& s, PlaneCanvas& canvas, double x, double y, double r, int colour, int code,
                  int width);

// The font of a text size: none below 3 points, "Tahoma" below 8, else "Arial" with a size above 72
// cut to 72 (also in the caller's variable).
struct DrawTextFontChoice {
    std::string name;
    double size = 0;
};
std::optional<DrawTextFontChoice> DrawTextFont(double& size);

// One text of a drawing: its top-left corner at (x, y − 6) canvas pixels, in palette colour, not
// bold; nothing at all below size 3.
void DrawTextItem(PlaneProgramState& s, PlaneCanvas& canvas, const std::string& text, double x, double y,
                  int colour, double& size);

}  // namespace kiv1
