/*
 * Prints the section view's results picture by pointing the view context's print target at a
 * DrawingPrintTarget for one redraw, so the view's figures reach the report. Restore then returns
 * the view to its fitted zoom on screen.
 */
#include "spaceframe/print/section_report_drawing.h"

#include "spaceframe/print/drawing_print_target.h"
#include "spaceframe/ui/draw_text_item.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/section_drawing.h"

namespace kiv3d {

// Zero when there is no section view; the same holds for the height.
double SectionReportDrawing::ViewWidthPixels() const
{
    PlanSectionPane* section = views_.Section();
    return section ? section->Canvas().width() : 0;
}

double SectionReportDrawing::ViewHeightPixels() const
{
    PlanSectionPane* section = views_.Section();
    return section ? section->Canvas().height() : 0;
}

void SectionReportDrawing::DrawForPrint(ReportOutput& out, const std::string& title, double titleY)
{
    PlanSectionPane* section = views_.Section();
    if (!section) return;
    DrawingPrintTarget target(out);
    ViewContext& c = views_.Context();
    // The previous print pointer is put back before target goes out of scope, so the context never
    // keeps a pointer to it.
    DrawingPrintState* const screen = c.print;
    c.print = &target;
    platform::Surface& canvas = section->CanvasSurface();
    // The view fitted to the whole model and its deformed shape, then drawn once while every figure is
    // repeated on the page.
    SectionZoomAllFitDrawn(c, canvas.width(), canvas.height());
    SectionResultsRedraw(c, canvas);
    float size = 7;
    DrawTextItem(title, 60, static_cast<float>(titleY), 4, size, canvas, &target);
    c.print = screen;
}

void SectionReportDrawing::Restore()
{
    if (PlanSectionPane* section = views_.Section()) SectionZoomAll(views_.Context(), section->CanvasSurface());
}

}  // namespace kiv3d
