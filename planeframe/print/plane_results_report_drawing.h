// The main window's result drawing as the report's drawing section: while it prints, the drawing's
// OutputLine, OutputCircle and DrawTextItem hand every figure to the report page through the state's
// DrawingPrintTarget. The view is fitted and the results view drawn once; afterwards the canvas is
// fitted and redrawn for the screen alone.
#pragma once

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/plane_drawing_print_target.h"
#include "planeframe/print/plane_print_run.h"

namespace kiv1 {

// The drawing's print target on a report's page output.
class PlaneReportPrintTarget final : public PlaneDrawingPrintTarget {
public:
    explicit PlaneReportPrintTarget(PlaneReportOutput& out) : out_(out) {}
    DrawingPagePlacement placement() const override;
    void printLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style, int& width) override;
    void printCircle(double x, double y, double radius, int colour, int code, int width) override;
    void printText(const std::string& text, double x, double y, int colour, const std::string& fontName,
                   double sizePoints) override;

private:
    PlaneReportOutput& out_;
};

class PlaneResultsReportDrawing final : public PlaneReportDrawing {
public:
    PlaneResultsReportDrawing(PlaneProgramState& s, PlaneCanvasHost& host) : s_(s), host_(host) {}
    double CanvasWidthPixels() const override;
    double CanvasHeightPixels() const override;
    void DrawForPrint(PlaneReportOutput& out) override;
    void Restore() override;

private:
    PlaneProgramState& s_;
    PlaneCanvasHost& host_;
};

}  // namespace kiv1
