// Where every line of Kiv1's report goes: the printer page, the ".PRN" text or the ".GPR" page items,
// with the page header, the page breaks and the print side of the drawing primitives. One object lives
// for one print run. Positions are page millimetres from the top-left corner of the usable area.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "spaceframe/print/graphic_page.h"
#include "spaceframe/print/page_device.h"
#include "spaceframe/print/page_model.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv1 {

enum PlanePrintTarget : int { PrintToPrinter = 0, PrintToTextFile = 1, PrintToGraphicFile = 2 };

class PlaneReportOutput {
public:
    // printer is used only for the printer target; without one the run writes the text file instead.
    PlaneReportOutput(const PlaneProgramState& s, int target, const kiv3d::PageModel& page,
                      kiv3d::PageDevice* printer = nullptr);

    const PlaneProgramState& State() const { return s_; }
    int Target() const { return target_; }
    bool ToTextFile() const { return target_ == PrintToTextFile; }
    kiv3d::PageModel& Page() { return page_; }
    const kiv3d::PageModel& Page() const { return page_; }
    int PageNumber() const { return pageNumber_; }

    int EnglishPrintFont = 0;  // 1: plain letters for the Turkish ones in the header labels and titles
    std::string PrintDate;
    std::string FirmName;
    bool PrintingDrawing = false;
    double PrintScale = 0;  // page millimetres per canvas pixel while the drawing is printed

    // Begins a page: newPage asks the printer for a new sheet first. The text file has no pages.
    void PrintPageHeader(bool newPage);
    // One report text at (x, y); y is the caller's cursor, moved when the printer page overflows.
    void OutputText(const std::string& text, double x, double& y, double size, bool bold);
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
    double PageX(double canvasX) const { return PrintScale * canvasX + page_.CursorX; }
    double PageY(double canvasY) const { return PrintScale * canvasY + page_.CursorY; }

    std::string SubstituteTurkishLetters(const std::string& text) const;

    // Ends the run: the last ".GPR" page and the closing line 0,0,0, or the printer document. False when
    // the printer could not finish.
    bool Finish();

    // Where the text goes as it is produced (UTF-8 chunks of about a megabyte, and the rest at the end).
    // Without a sink it all stays in Text().
    void SetTextSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::string& Text() const { return text_; }
    kiv3d::GraphicPage& CurrentGraphicPage() { return graphic_; }

private:
    void handOnText(bool all);

    const PlaneProgramState& s_;
    int target_;
    kiv3d::PageModel page_;
    kiv3d::PageDevice* printer_;
    int pageNumber_ = 0;
    kiv3d::GraphicPage graphic_;
    std::string text_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace kiv1
