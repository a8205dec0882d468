/*
 * Connects the results drawing to the report page. PlaneReportPrintTarget forwards each line,
 * circle and text to the output's page-drawing calls, and places them using the print scale and
 * page cursor. DrawForPrint puts such a target into the state, raises PrintingDrawing, then fits
 * and redraws once before it restores both. Restore repeats the fit and redraw for the screen.
 */
#include "planeframe/print/plane_results_report_drawing.h"

#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_view.h"

namespace kiv1 {

DrawingPagePlacement PlaneReportPrintTarget::placement() const
{
    // The cursor is read at call time, so the drawing starts wherever the report has reached on
    // the page.
    return {out_.PrintScale, out_.Page().CursorX, out_.Page().CursorY};
}

void PlaneReportPrintTarget::printLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                                       int& width)
{
    out_.DrawingLineOnPage(x1, y1, x2, y2, colour, kind, style, width);
}

void PlaneReportPrintTarget::printCircle(double x, double y, double radius, int colour, int code, int width)
{
    out_.DrawingCircleOnPage(x, y, radius, colour, code, width);
}

// Colour and font name are dropped here; only the text, position and point size reach the page.
void PlaneReportPrintTarget::printText(const std::string& text, double x, double y, int, const std::string&,
                                       double sizePoints)
{
    out_.DrawingTextOnPage(text, x, y, sizePoints);
}

double PlaneResultsReportDrawing::CanvasWidthPixels() const
{
    return host_.canvas().width();
}

double PlaneResultsReportDrawing::CanvasHeightPixels() const
{
    return host_.canvas().height();
}

void PlaneResultsReportDrawing::DrawForPrint(PlaneReportOutput& out)
{
    PlaneReportPrintTarget target(out);
    // The target is a local object, so the earlier pointer must be put back before return;
    // otherwise the state would point at a destroyed target.
    PlaneDrawingPrintTarget* before = s_.DrawingPrintTarget;
    s_.DrawingPrintTarget = &target;
    s_.PrintingDrawing = 1;
    // One fit and one redraw: the results view reaches the page once.
    FitAndRedraw(s_, host_);
    s_.PrintingDrawing = 0;
    s_.DrawingPrintTarget = before;
}

void PlaneResultsReportDrawing::Restore()
{
    // PrintingDrawing is 0 again here, so this fit and redraw go to the canvas only.
    FitAndRedraw(s_, host_);
}

}  // namespace kiv1
