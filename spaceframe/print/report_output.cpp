/*
 * Implements ReportOutput's writing of report lines and drawing primitives on top of
 * PageReportOutput, choosing per call among the text file, the graphic file and the printer
 * device. Text goes through RemapPrintText, and titles and the page header also go through
 * SubstituteTurkishLetters. Drawing calls map view pixels to page millimetres with PrintScale and
 * the page cursor, and they act only while DrawingOnPage holds.
 */
#include "spaceframe/print/report_output.h"

#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/remap_print_text.h"

#include <algorithm>

namespace kiv3d {

using platform::print::PageDevice;
using platform::print::PageModel;
using platform::print::PageReportOutput;
using platform::print::PrintLetterPairs;
using platform::print::ReplacePrintLetters;

namespace {

std::uint8_t shapeOfKind(int kind)
{
    // Kind −1 maps to shape 0, −2 to shape 1, and any other kind to shape 2.
    return kind == -1 ? 0 : kind == -2 ? 1 : 2;
}

std::uint8_t styleField(int style)
{
    return static_cast<std::uint8_t>(std::clamp(style, 0, 4));
}

}  // namespace

std::string PadSpaces(int n)
{
    // A zero or negative count gives an empty string.
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

ReportOutput::ReportOutput(const ProgramState& s, std::int32_t target, const PageModel& page, PageDevice* printer)
    : PageReportOutput(target, page, printer), s_(s)
{
}

std::string ReportOutput::SubstituteTurkishLetters(const std::string& text) const
{
    if (text.empty() || EnglishFontFlag == 0) return text;
    PrintLetterPairs pairs{};
    // Row k+1 of PrintLetterMap gives pair k, with the row's columns 1 and 2 forming the pair.
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = {s_.PrintLetterMap[k + 1][1], s_.PrintLetterMap[k + 1][2]};
    return ReplacePrintLetters(text, pairs);
}

void ReportOutput::PrintPageHeader(bool newPage)
{
    // Nothing is printed when BeginPage declines the page.
    if (!BeginPage(newPage)) return;
    PrintPageFrame(RemapPrintText(s_, SubstituteTurkishLetters(PickLanguageText(s_, "FİRMA : ", "FIRM :  "))),
                   RemapPrintText(s_, ReportDate),
                   RemapPrintText(s_, SubstituteTurkishLetters(PickLanguageText(s_, "SAYFA:", "PAGE: ")) + " " +
                                          std::to_string(PageNumber())));
    // Every page's content restarts at 10 mm.
    Page().CursorY = 10;
}

void ReportOutput::PrintTextLine(const std::string& text, double x, double& y, float size, bool bold)
{
    PageText(RemapPrintText(s_, text), x, y, size, bold);
}

void ReportOutput::TableLine(const std::string& text, double dx)
{
    // The cursor moves before printing, so each line sits 3 mm below the previous one.
    Page().CursorY += 3;
    PrintTextLine(text, Page().CursorX + dx, Page().CursorY, 8, false);
}

void ReportOutput::TableTitle(const std::string& text, double dx)
{
    Page().CursorY += 3;
    PrintTextLine(SubstituteTurkishLetters(text), Page().CursorX + dx, Page().CursorY, 10, true);
}

void ReportOutput::PrintLineOrBox(double x1, double y1, double x2, double y2, int colour, int kind, double width,
                                  int style)
{
    // Lines and boxes are not written to the text file.
    if (ToTextFile()) return;
    if (ToGraphicFile())
        AddGraphicLine(x1, y1, x2, y2, colour, kind, shapeOfKind(kind), width, styleField(style));
    else
        PrinterLine(x1, y1, x2, y2, colour, shapeOfKind(kind), style, width);
}

void ReportOutput::OutputLine(double x1, double y1, double x2, double y2, std::uint32_t colour, int kind, int style,
                              int width)
{
    if (!DrawingOnPage()) return;
    // Kind 0 and negative kinds other than −1 and −2 are dropped.
    if (kind != -1 && kind != -2 && kind <= 0) return;  // other kinds draw nothing
    if (width < 1) width = 1;
    const double px1 = PageX(x1), py1 = PageY(y1), px2 = PageX(x2), py2 = PageY(y2);
    if (ToGraphicFile()) {
        // Colours from 16 up are recorded as index 0. On the printer, every drawing line is drawn
        // in colour 0.
        int index = colour < 16 ? static_cast<int>(colour) : 0;
        if (index == 12) {  // light red lines are recorded dark blue and twice as wide
            index = 1;
            width = 2;
        }
        AddGraphicLine(px1, py1, px2, py2, index, -1, shapeOfKind(kind), width, styleField(style));
        return;
    }
    PrinterLine(px1, py1, px2, py2, 0, shapeOfKind(kind), style, width);
}

void ReportOutput::OutputCircle(double x, double y, double radius, std::uint32_t colour, int kind, int width)
{
    if (!DrawingOnPage()) return;
    if (width < 1) width = 1;
    // On the graphic file, a circle is stored as a line item with shape 3, with its scaled radius
    // in the x2 slot.
    if (ToGraphicFile())
        AddGraphicLine(PageX(x), PageY(y), PrintScale * radius, 0, 0, kind, 3, width, 0);
    else
        PrinterCircle(PageX(x), PageY(y), PrintScale * radius, colour < 16 ? static_cast<int>(colour) : 0, width);
}

void ReportOutput::OutputDrawingText(const std::string& text, double x, double y, float size)
{
    if (!DrawingOnPage()) return;
    if (ToGraphicFile())
        AddGraphicText(PageX(x), PageY(y) - 0.3, 0, size, text);
    else
        PrinterText(PageX(x), PageY(y) - 0.3, text, size, false, false);
}

}  // namespace kiv3d
