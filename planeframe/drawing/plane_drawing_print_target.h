#pragma once
// Where the plane-frame results drawing goes while a report prints it. OutputLine, OutputCircle and
// DrawTextItem draw on the canvas as always and, while PrintingDrawing is 1 and a target is set in
// PlaneProgramState::DrawingPrintTarget, hand the same figure to the target in page millimetres:
// page x = PrintScale·x + PageCursorX, page y = PrintScale·y + PageCursorY (texts 0.3 mm higher).
// The report printing implements it (the printer page or the graphic print page).

#include <string>

namespace kiv1 {

struct DrawingPagePlacement {
    double printScale = 1;    // mm on the page per canvas pixel
    double pageCursorX = 0;   // mm: where canvas pixel (0, 0) lies on the page
    double pageCursorY = 0;
};

class PlaneDrawingPrintTarget {
public:
    virtual ~PlaneDrawingPrintTarget() = default;

    // Scale and position of the drawing on the current page.
    virtual DrawingPagePlacement placement() const = 0;

    // A figure in page mm: kind -1 a line in palette colour `colour`, -2 a box outline, 0 or more a
    // box filled in palette colour `kind`; style 0 solid, 1 dash, 2 dot, 3 dash-dot; width in pixels
    // of the drawing. The target may rewrite colour and width (the graphic print page stores a
    // figure of colour 12 as colour 1 with width 2), and the caller keeps what it wrote.
    virtual void printLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                           int& width) = 0;
    // A circle about (x, y) in page mm with radius in page mm; code is the caller's style code.
    virtual void printCircle(double x, double y, double radius, int colour, int code, int width) = 0;
    // A text with its top-left corner at (x, y) page mm, in the given font and size (points).
    virtual void printText(const std::string& text, double x, double y, int colour, const std::string& fontName,
                           double sizePoints) = 0;
};

}  // namespace kiv1
