// Where every line of Kiv1's report goes: the printer page, the ".PRN" text or the ".GPR" page items,
// with the page header, the page breaks and the print side of the drawing primitives. One object lives
// for one print run. Positions are page millimetres from the top-left corner of the usable area.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "platform/print/page_report_output.h"

#include <string>

namespace kiv1 {

enum PlanePrintTarget : int {
    PrintToPrinter = platform::print::PrintToPrinter,
    PrintToTextFile = platform::print::PrintToTextFile,
    PrintToGraphicFile = platform::print::PrintToGraphicFile,
};

class PlaneReportOutput : public platform::print::PageReportOutput {
public:
    // printer is used only for the printer target; without one the run writes the text file instead.
    PlaneReportOutput(const PlaneProgramState& s, int target, const platform::print::PageModel& page,
                      platform::print::PageDevice* printer = nullptr);

    const PlaneProgramState& State() const { return s_; }

    int EnglishPrintFont = 0;  // 1: plain letters for the Turkish ones in the header labels and titles
    std::string PrintDate;
    std::string FirmName;
    double PrintScale = 0;  // page millimetres per canvas pixel while the drawing is printed

    // Begins a page: newPage asks the printer for a new sheet first. The text file has no pages.
    void PrintPageHeader(bool newPage) override;
    // One report text at (x, y); y is the caller's cursor, moved when the printer page overflows.
    void OutputText(const std::string& text, double x, double& y, double size, bool bold)
    {
        PageText(text, x, y, size, bold);
    }
    // A line (kind −1), box outline (−2) or filled box (positive kind) in page millimetres.
    void PageLine(double x1, double y1, double x2, double y2, int colour, int kind, double width, int style);

    // The table primitives: the cursor moves down 3 mm, then a line (8 pt) or a title (10 pt bold, the
    // Turkish letters replaced when asked) at the left edge.
    void TableLine(const std::string& text);
    void TableTitle(const std::string& text);

    // The print side of the drawing primitives, in canvas pixels (page = PrintScale · pixel + cursor).
    // Nothing happens unless PrintingDrawing is on and the target is the printer or the ".GPR" file.
    // A light red (12) figure in the ".GPR" file is recorded dark blue (1) and 2 wide; colour and width
    // are changed for the caller as well.
    void OutputLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style, int& width);
    void OutputCircle(double x, double y, double radius, int colour, int kind, int width);
    void OutputDrawingText(const std::string& text, double x, double y, double size, int colour = 0);
    // The same figures already placed on the page (millimetres; circle radius in millimetres), as the
    // main window's drawing hands them over.
    void DrawingLineOnPage(double x1, double y1, double x2, double y2, int& colour, int kind, int style, int& width);
    void DrawingCircleOnPage(double x, double y, double radiusMm, int colour, int kind, int width);
    void DrawingTextOnPage(const std::string& text, double x, double y, double size);
    double PageX(double canvasX) const { return PrintScale * canvasX + Page().CursorX; }
    double PageY(double canvasY) const { return PrintScale * canvasY + Page().CursorY; }

    std::string SubstituteTurkishLetters(const std::string& text) const;

private:
    const PlaneProgramState& s_;
};

}  // namespace kiv1
