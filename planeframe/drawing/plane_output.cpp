/*
 * Draws lines, boxes, circles and texts on the canvas in palette colours. While a drawing is being
 * printed, each call also sends the same figure to the print target, converted to page millimetres
 * by the target's scale and offset. Pen style and width are set for one figure and then reset.
 */
#include "planeframe/drawing/plane_output.h"

#include <cmath>

#include "planeframe/drawing/plane_drawing_print_target.h"

namespace kiv1 {
namespace {

PlaneDrawingPrintTarget* PrintTargetOf(const PlaneProgramState& s)
{
    // A target is used only while PrintingDrawing is 1; otherwise drawing stays on the canvas.
    return s.PrintingDrawing == 1 ? s.DrawingPrintTarget : nullptr;
}

}  // namespace

void OutputLineWritingBack(PlaneProgramState& s, PlaneCanvas& canvas, double x1, double y1, double x2, double y2,
                           int& colour, int kind, int style, int& width)
{
    // Styles 0 and below keep the current pen; styles above 3 fall back to solid.
    if (style > 0) canvas.setPenStyle(static_cast<PenStyle>(style > 3 ? 0 : style));
    // Other negative kinds draw nothing on the canvas but are still sent to the target.
    if (kind == -1)
        canvas.line(x1, y1, x2, y2, PaletteColour(colour));
    else if (kind == -2)
        canvas.box(x1, y1, x2, y2, PaletteColour(colour));
    else if (kind >= 0)
        canvas.filledBox(x1, y1, x2, y2, PaletteColour(kind));
    // Reset after every figure, so a dashed figure never leaks into the next one.
    canvas.setPenStyle(PenStyle::Solid);

    if (PlaneDrawingPrintTarget* target = PrintTargetOf(s)) {
        const DrawingPagePlacement p = target->placement();
        // Scale 0.25 and cursor x 20 put canvas x 100 at 0.25·100 + 20 = 45 mm.
        target->printLine(p.printScale * x1 + p.pageCursorX, p.printScale * y1 + p.pageCursorY,
                          p.printScale * x2 + p.pageCursorX, p.printScale * y2 + p.pageCursorY, colour, kind, style,
                          width);
    }
}

void OutputLine(PlaneProgramState& s, PlaneCanvas& canvas, double x1, double y1, double x2, double y2, int colour,
                int kind, int style, int width)
{
    // The local copies absorb any rewrite by the target, so the caller's values never change.
    int c = colour, w = width;
    OutputLineWritingBack(s, canvas, x1, y1, x2, y2, c, kind, style, w);
}

void OutputCircle(PlaneProgramState& s, PlaneCanvas& canvas, double x, double y, double r, int colour, int code,
                  int width)
{
    canvas.setPenWidth(width);
    canvas.circle(x, y, r, PaletteColour(colour));
    canvas.setPenWidth(1);
    if (PlaneDrawingPrintTarget* target = PrintTargetOf(s)) {
        const DrawingPagePlacement p = target->placement();
        // The radius is only scaled, since the offset moves the centre alone.
        target->printCircle(p.printScale * x + p.pageCursorX, p.printScale * y + p.pageCursorY, r * p.printScale,
                            colour, code, width);
    }
}

std::optional<DrawTextFontChoice> DrawTextFont(double& size)
{
    // Sizes below 3 points draw nothing; sizes of 72 and above are capped at 72, and the capped
    // size is written back to the caller.
    if (size < 3) return std::nullopt;
    if (size < 8) return DrawTextFontChoice{"Tahoma", size};
    if (size > 72) size = 72;
    return DrawTextFontChoice{"Arial", size};
}

void DrawTextItem(PlaneProgramState& s, PlaneCanvas& canvas, const std::string& text, double x, double y,
                  int colour, double& size)
{
    const std::optional<DrawTextFontChoice> font = DrawTextFont(size);
    if (!font) return;
    // Canvas text is placed 6 pixels above y, rounded to whole pixels, while the page copy is
    // placed 0.3 mm higher.
    canvas.text(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y - 6)), text,
                PaletteColour(colour), font->name, font->size);
    if (PlaneDrawingPrintTarget* target = PrintTargetOf(s)) {
        const DrawingPagePlacement p = target->placement();
        target->printText(text, p.printScale * x + p.pageCursorX, p.printScale * y + p.pageCursorY - 0.3, colour,
                          font->name, font->size);
    }
}

}  // namespace kiv1
