// What DrawTextItem needs of the print engine while a drawing section is
// printed: whether it is, where the drawing lies on the page, and the two
// places a text can be repeated on (the printer page, the ".GPR" page buffer).
// The print engine implements it; without one nothing is printed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/qt/colour.h"
#include "platform/qt/font.h"

namespace kiv3d {

// A text of the drawing captured for the ".GPR" page buffer; the record's
// other fields are 0 for a label of the drawing.
struct CapturedGraphicText {
    std::int16_t page = 0;
    std::string text;
    std::int16_t x = 0;  // tenths of a millimetre on the page
    std::int16_t y = 0;
    std::int16_t size = 0;  // points
};

class DrawingPrintState {
public:
    virtual ~DrawingPrintState() = default;

    virtual bool DrawingPrintOn() const = 0;
    virtual std::int32_t PrintTarget() const = 0;  // 0 printer, 1 ".PRN", 2 ".GPR"
    virtual float PrintScale() const = 0;          // mm on paper per drawing unit
    virtual double PageCursorX() const = 0;        // where the drawing's origin lies (mm)
    virtual double PageCursorY() const = 0;
    virtual float PageOffsetX() const = 0;         // the print area on the paper (mm)
    virtual float PageOffsetY() const = 0;
    virtual std::int16_t PrintPageNumber() const = 0;

    // Appends a row to the ".GPR" page's text table.
    virtual void AppendGraphicText(const CapturedGraphicText& item) = 0;
    // Prints a text on the printer page with its top-left corner at (x, y) mm.
    virtual void PrintText(const platform::Font& font, platform::Colour colour, double xMm, double yMm,
                           const std::string& text) = 0;

    // Repeats a line or box of the drawing on the print target. Coordinates are canvas pixels of the drawing
    // (the print engine scales them by PrintScale and places them at the drawing's page position); colour
    // is a palette index below 16, else RGB; box is -1 for a plain line, -2 for a box outline, 0 or more for
    // a box filled in that colour; style is the line style as drawn (0 solid, 1 dashed, 2 dotted, 3
    // dash-dot); width is at least 1.
    virtual void PrintLine(double x1, double y1, double x2, double y2, std::int32_t colour, std::int32_t box,
                           std::int32_t style, std::int32_t width)
    {
    }
    // Repeats a circle of the drawing (centre and radius in canvas pixels) on the print target.
    virtual void PrintCircle(double x, double y, double radius, std::int32_t colour, std::int32_t width) {}
};

}  // namespace kiv3d
