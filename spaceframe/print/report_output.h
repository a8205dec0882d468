// Where every line of the report goes: the printer page, the ".PRN" text or the ".GPR" page items, with
// the page header and page breaks. One object lives for one print run.
#pragma once

#include "spaceframe/model/program_state.h"
#include "spaceframe/print/graphic_page.h"
#include "spaceframe/print/page_device.h"
#include "spaceframe/print/page_model.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv3d {

enum PrintTargetKind : std::int32_t { PrintToPrinter = 0, PrintToTextFile = 1, PrintToGraphicFile = 2 };

class ReportOutput {
public:
    // printer is used only for the printer target and must then be given.
    ReportOutput(const ProgramState& s, std::int32_t target, const PageModel& page, PageDevice* printer = nullptr);

    const ProgramState& State() const { return s_; }
    std::int32_t Target() const { return target_; }
    bool ToTextFile() const { return target_ == PrintToTextFile; }
    PageModel& Page() { return page_; }
    const PageModel& Page() const { return page_; }
    std::int32_t PageNumber() const { return pageNumber_; }

    std::int32_t EnglishFontFlag = 0;
    std::string ReportDate;  // MM-DD-YYYY
    bool PrintingDrawing = false;
    float PrintScale = 0;

    // Begins a report page; newPage asks for a new printer page first.
    void PrintPageHeader(bool newPage);
    // One report text line at (x, y) mm; a page break made here moves y.
    void PrintTextLine(const std::string& text, double x, double& y, float size, bool bold);
    // Advances the running y by 3 mm and prints a table line (8 points, not bold) at the cursor x (+ dx).
    void TableLine(const std::string& text, double dx = 0);
    // Advances by 3 mm and prints a table title (10 points, bold) through SubstituteTurkishLetters.
    void TableTitle(const std::string& text, double dx = 0);
    // kind −1 line, −2 rectangle outline, positive filled rectangle.
    void PrintLineOrBox(double x1, double y1, double x2, double y2, int colour, int kind, double width, int style);

    // The print side of the drawing primitives (view pixels mapped to the page), used while PrintingDrawing.
    void OutputLine(double x1, double y1, double x2, double y2, std::uint32_t colour, int kind, int style, int width);
    void OutputCircle(double x, double y, double radius, std::uint32_t colour, int kind, int width);
    void OutputDrawingText(const std::string& text, double x, double y, float size);
    // Page point of a view point.
    double PageX(double viewX) const { return PrintScale * viewX + page_.CursorX; }
    double PageY(double viewY) const { return PrintScale * viewY + page_.CursorY; }

    // Plain letters for the Turkish ones when the English font was chosen.
    std::string SubstituteTurkishLetters(const std::string& text) const;

    // Ends the run: the last ".GPR" page and the closing line, or the printer document.
    bool Finish();

    // Where the text goes as it is produced: chunks of UTF-8 text, handed on whenever about a megabyte has
    // gathered and at the end of the run. Without a sink the whole text stays in Text().
    void SetTextSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    // What the run wrote (and has not handed to the sink), in UTF-8.
    const std::string& Text() const { return text_; }
    std::string& Text() { return text_; }
    GraphicPage& CurrentGraphicPage() { return graphic_; }
    // The printer page of the printer target (null for the files).
    PageDevice* Printer() const { return target_ == PrintToPrinter ? printer_ : nullptr; }

private:
    const ProgramState& s_;
    std::int32_t target_;
    PageModel page_;
    PageDevice* printer_;
    std::int32_t pageNumber_ = 0;
    GraphicPage graphic_;
    std::string text_;
    std::function<void(const std::string&)> sink_;

    void handOnText(bool all);
};

std::string PadSpaces(int n);

}  // namespace kiv3d
