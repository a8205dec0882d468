/*
 * Fits the platform's PageReportOutput to this program. It maps unknown targets to the text file,
 * prints the page frame with Turkish or plain letters, and routes lines, circles and texts to the
 * ".GPR" items or the printer, while the text file drops them. Drawing primitives arrive in canvas
 * pixels and PageX and PageY turn them into millimetres (PrintScale times the pixel plus the
 * cursor). They then take the same path as figures already given in millimetres. Table lines and
 * titles each step the cursor down 3 mm before printing.
 */
#include "planeframe/print/plane_report_output.h"

#include "planeframe/model/pick_language_text.h"

#include <algorithm>

namespace kiv1 {

namespace {

std::uint8_t shapeOfKind(int kind)
{
    // Kind −1 (line) gives shape 0, −2 (outline) gives 1, −3 gives 4, and every other kind,
    // including positive filled boxes, gives 2.
    return kind == -1 ? 0 : kind == -2 ? 1 : kind == -3 ? 4 : 2;
}

std::uint8_t styleField(int style)
{
    // The style is clamped to fit its one-byte field: 300 is stored as 255 and −1 as 0.
    return static_cast<std::uint8_t>(std::clamp(style, 0, 255));
}

int knownTarget(int target)
{
    // An unknown target becomes the text file, so no stray value selects the printer path.
    return target == PrintToTextFile || target == PrintToGraphicFile || target == PrintToPrinter ? target
                                                                                               : PrintToTextFile;
}

}  // namespace

PlaneReportOutput::PlaneReportOutput(const PlaneProgramState& s, int target, const platform::print::PageModel& page,
                                     platform::print::PageDevice* printer)
    : PageReportOutput(knownTarget(target), page, printer), s_(s)
{
}

std::string PlaneReportOutput::SubstituteTurkishLetters(const std::string& text) const
{
    // Text is returned unchanged when it is empty or when plain letters were not asked for.
    if (text.empty() || EnglishPrintFont == 0) return text;
    platform::print::PrintLetterPairs pairs{};
    // PrintLetterMap is read from index 1, so pair k comes from entry k + 1.
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = s_.PrintLetterMap[k + 1];
    return platform::print::ReplacePrintLetters(text, pairs);
}

void PlaneReportOutput::PrintPageHeader(bool newPage)
{
    // When BeginPage refuses, no frame is printed and the cursor is left where it was.
    if (!BeginPage(newPage)) return;
    PrintPageFrame(SubstituteTurkishLetters(PickLanguageText(s_, "FİRMA : ", "FIRM :  ")) + FirmName, PrintDate,
                   SubstituteTurkishLetters(PickLanguageText(s_, "SAYFA:", "PAGE: ")) + " " +
                       std::to_string(PageNumber()));
    // Content starts at 15 mm, and PrintPlaneReport measures its drawing room from this value.
    Page().CursorY = 15;
}

void PlaneReportOutput::PageLine(double x1, double y1, double x2, double y2, int colour, int kind, double width,
                                 int style)
{
    if (ToTextFile()) return;
    if (ToGraphicFile()) {
        AddGraphicLine(x1, y1, x2, y2, colour, kind, shapeOfKind(kind), width, styleField(style));
        return;
    }
    // On the printer only lines (−1), outlines (−2) and positive kinds are drawn; kind 0 and other
    // negatives print nothing.
    if (kind != -1 && kind != -2 && kind <= 0) return;
    PrinterLine(x1, y1, x2, y2, colour, shapeOfKind(kind), std::max(0, style), width);
}

void PlaneReportOutput::TableLine(const std::string& text)
{
    // The cursor moves before printing, so successive table lines stack 3 mm apart.
    Page().CursorY += 3;
    OutputText(text, Page().CursorX, Page().CursorY, 8, false);
}

void PlaneReportOutput::TableTitle(const std::string& text)
{
    Page().CursorY += 3;
    OutputText(SubstituteTurkishLetters(text), Page().CursorX, Page().CursorY, 10, true);
}

void PlaneReportOutput::OutputLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                                   int& width)
{
    DrawingLineOnPage(PageX(x1), PageY(y1), PageX(x2), PageY(y2), colour, kind, style, width);
}

void PlaneReportOutput::OutputCircle(double x, double y, double radius, int colour, int kind, int width)
{
    DrawingCircleOnPage(PageX(x), PageY(y), PrintScale * radius, colour, kind, width);
}

void PlaneReportOutput::OutputDrawingText(const std::string& text, double x, double y, double size, int)
{
    // The text is lifted 0.3 mm on the page, and the colour argument is not used.
    DrawingTextOnPage(text, PageX(x), PageY(y) - 0.3, size);
}

void PlaneReportOutput::DrawingLineOnPage(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                                          int& width)
{
    if (!DrawingOnPage()) return;
    // Here kind −1 maps to 0, −2 to 1, any nonnegative kind to 2, and any other negative to 0.
    const std::uint8_t shape = kind == -1 ? 0 : kind == -2 ? 1 : kind >= 0 ? 2 : 0;
    if (ToGraphicFile()) {
        // Colour and width are references, so the caller's values change to 1 and 2 as well.
        if (colour == 12) {
            colour = 1;
            width = 2;
        }
        AddGraphicLine(x1, y1, x2, y2, colour, -1, shape, width, styleField(style));
        return;
    }
    if (kind < -2) return;  // draws nothing
    // A nonnegative kind is passed as the printer colour, and width is raised to at least 1.
    PrinterLine(x1, y1, x2, y2, kind >= 0 ? kind : colour, shape, std::max(0, style), std::max(1, width));
}

void PlaneReportOutput::DrawingCircleOnPage(double x, double y, double radiusMm, int colour, int kind, int width)
{
    if (!DrawingOnPage()) return;
    // A circle is stored as a ".GPR" line item with shape 3, with its radius in the x2 slot and 0
    // in y2.
    if (ToGraphicFile())
        AddGraphicLine(x, y, radiusMm, 0, colour, kind, 3, width, 0);
    else
        PrinterCircle(x, y, radiusMm, colour, std::max(1, width));
}

void PlaneReportOutput::DrawingTextOnPage(const std::string& text, double x, double y, double size)
{
    // Text under size 3 is dropped, and sizes above 72 are capped at 72.
    if (!DrawingOnPage() || size < 3) return;
    if (ToGraphicFile())
        AddGraphicText(x, y, 0, std::min(72.0, size), text);
    else
        PrinterText(x, y, text, std::min(72.0, size), false, false);
}

}  // namespace kiv1
