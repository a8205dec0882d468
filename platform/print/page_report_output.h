// The page side of a report run that both programs share: the three targets (the printer page, the ".PRN"
// text, the ".GPR" page items), the page count, the framed page header, report text lines with their
// page breaks, the figures placed on the page, the closing of the run and the hand-over of the text in
// chunks. Each program's output derives from it and adds its own rules: its header, its text mapping,
// its line kinds and the mapping of its drawing onto the page.
#pragma once

#include "platform/print/graphic_page.h"
#include "platform/print/page_device.h"
#include "platform/print/page_model.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::print {

enum PrintTargetKind : std::int32_t { PrintToPrinter = 0, PrintToTextFile = 1, PrintToGraphicFile = 2 };

class PageReportOutput {
public:
    virtual ~PageReportOutput() = default;
    PageReportOutput(const PageReportOutput&) = delete;
    PageReportOutput& operator=(const PageReportOutput&) = delete;

    std::int32_t Target() const { return target_; }
    bool ToTextFile() const { return target_ == PrintToTextFile; }
    PageModel& Page() { return page_; }
    const PageModel& Page() const { return page_; }
    std::int32_t PageNumber() const { return pageNumber_; }

    bool PrintingDrawing = false;

    // Begins a report page; newPage asks for a new printer page first. The text file has no pages.
    virtual void PrintPageHeader(bool newPage) = 0;

    // Ends the run: the last ".GPR" page and the closing line, or the printer document. False when the
    // printer could not finish.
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

protected:
    // printer is used only for the printer target; without one the run writes the text file instead.
    PageReportOutput(std::int32_t target, const PageModel& page, PageDevice* printer);

    bool ToGraphicFile() const { return target_ == PrintToGraphicFile; }
    // The drawing is printed and the target has pages.
    bool DrawingOnPage() const { return PrintingDrawing && target_ != PrintToTextFile; }

    // Opens the next page: the text file only puts its cursor on line 1 and answers false; the page targets
    // end the previous ".GPR" page, count the new one and put the cursor at its top-left corner (15, 1).
    bool BeginPage(bool newPage);
    // The header both programs print on a page just begun: the firm label, the date and the page label
    // (texts as they go to the page) in bold 10 points, the page border, the header rule and the fold mark.
    void PrintPageFrame(const std::string& firmLabel, const std::string& date, const std::string& pageLabel);

    // One report text line with its top at (x, y) mm: a text file line, a ".GPR" text item (kind 1, negative
    // size for bold) or the printer text. On both page targets a line whose foot (y plus its point size)
    // would pass the frame's bottom line goes on a new page, and y moves 3 mm below that page's header.
    void PageText(const std::string& text, double x, double& y, double size, bool bold);

    // A ".GPR" line item of the current page: positions in mm, colour outside 0..15 recorded 0, width in
    // tenths of a point. For a circle (shape 3) x2 is the radius.
    void AddGraphicLine(double x1, double y1, double x2, double y2, int colour, int kind, std::uint8_t shape,
                        double width, std::uint8_t style);
    // A ".GPR" text item of the current page (kind 0 drawing label, 1 report text), cut to 256 characters.
    void AddGraphicText(double x, double y, int kind, double size, const std::string& text);

    // The printer page's figures, positions in mm with the page offsets added here.
    void PrinterLine(double x1, double y1, double x2, double y2, int colour, int shape, int style, double width);
    void PrinterCircle(double x, double y, double radiusMm, int colour, double width);
    void PrinterText(double x, double y, const std::string& text, double size, bool bold, bool reportFont);

private:
    std::int32_t target_;
    PageModel page_;
    PageDevice* printer_;
    std::int32_t pageNumber_ = 0;
    GraphicPage graphic_;
    std::string text_;
    std::function<void(const std::string&)> sink_;

    void frameLine(double x1, double y1, double x2, double y2);
    void handOnText(bool all);
};

// Pairs of (code page 1254 code of a Turkish letter, code of its plain replacement), one for each of the
// twelve letters; a pair whose letter is 0 (no options file read) takes the fixed pair.
using PrintLetterPairs = std::array<std::array<int, 2>, 12>;

// The text with the plain letters for the Turkish ones.
std::string ReplacePrintLetters(const std::string& text, const PrintLetterPairs& pairs);

}  // namespace platform::print
