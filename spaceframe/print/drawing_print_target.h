// The section view's drawing on the print target: what DrawTextItem and the view's output primitives
// (OutputLine, OutputCurve, OutputCircle) need while the drawing section of a report is printed. The section
// view's primitives draw on the view as always and, while DrawingPrintOn(), call PrintLine / PrintCircle
// here.
#pragma once

#include "spaceframe/print/report_output.h"
#include "spaceframe/ui/drawing_print_state.h"

namespace kiv3d {

class DrawingPrintTarget final : public DrawingPrintState {
public:
    explicit DrawingPrintTarget(ReportOutput& out) : out_(out), printer_(out.Printer()) {}

    bool DrawingPrintOn() const override { return out_.PrintingDrawing; }
    std::int32_t PrintTarget() const override { return out_.Target(); }
    float PrintScale() const override { return out_.PrintScale; }
    double PageCursorX() const override { return out_.Page().CursorX; }
    double PageCursorY() const override { return out_.Page().CursorY; }
    float PageOffsetX() const override { return out_.Page().OffsetX; }
    float PageOffsetY() const override { return out_.Page().OffsetY; }
    std::int16_t PrintPageNumber() const override { return static_cast<std::int16_t>(out_.PageNumber()); }
    void AppendGraphicText(const CapturedGraphicText& item) override;
    void PrintText(const platform::Font& font, platform::Colour colour, double xMm, double yMm,
                   const std::string& text) override;

    // The print side of the view's OutputLine, OutputCurve and OutputCircle (view pixels), in the line style
    // the view drew; circles are not filled.
    void PrintLine(double x1, double y1, double x2, double y2, std::int32_t colour, std::int32_t box,
                   std::int32_t style, std::int32_t width) override
    {
        out_.OutputLine(x1, y1, x2, y2, static_cast<std::uint32_t>(colour), box, style, width);
    }
    void PrintCircle(double x, double y, double radius, std::int32_t colour, std::int32_t width) override
    {
        out_.OutputCircle(x, y, radius, static_cast<std::uint32_t>(colour), -1, width);
    }

private:
    ReportOutput& out_;
    platform::print::PageDevice* printer_;
};

}  // namespace kiv3d
