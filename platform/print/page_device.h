// A printer page as the report draws on it: positions in millimetres from the top-left corner of the
// printer's printable area (the page offsets already added). The Qt printer target implements it.
#pragma once

#include <string>

namespace platform::print {

class PageDevice {
public:
    virtual ~PageDevice() = default;
    virtual void NewPage() = 0;
    // A report text (the report font) or a drawing label (its own font) with its top-left corner at (x, y).
    virtual void Text(double xMm, double yMm, const std::string& text, double sizePoints, bool bold,
                      bool reportFont) = 0;
    // shape 0 line, 1 rectangle outline, 2 filled rectangle; style 0 solid .. 4 dash-dot-dot.
    virtual void Line(double x1, double y1, double x2, double y2, int colour, int shape, int style,
                      double width) = 0;
    virtual void Circle(double x, double y, double radiusMm, int colour, double width) = 0;
    // Ends the document; false when it could not be written.
    virtual bool Finish() = 0;
};

}  // namespace platform::print
