// Where every line of the report goes: the printer page, the ".PRN" text or the ".GPR" page items, with
// the page header and page breaks. One object lives for one print run.
#pragma once

#include "spaceframe/model/program_state.h"
#include "platform/print/page_report_output.h"

#include <cstdint>
#include <string>

namespace kiv3d {

class ReportOutput : public platform::print::PageReportOutput {
public:
    // printer is used only for the printer target and must then be given.
    ReportOutput(const ProgramState& s, std::int32_t target, const platform::print::PageModel& page,
                 platform::print::PageDevice* printer = nullptr);

    const ProgramState& State() const { return s_; }

    std::int32_t EnglishFontFlag = 0;
    std::string ReportDate;  // MM-DD-YYYY
    float PrintScale = 0;

    // Begins a report page; newPage asks for a new printer page first.
    void PrintPageHeader(bool newPage) override;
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
    double PageX(double viewX) const { return PrintScale * viewX + Page().CursorX; }
    double PageY(double viewY) const { return PrintScale * viewY + Page().CursorY; }

    // Plain letters for the Turkish ones when the English font was chosen.
    std::string SubstituteTurkishLetters(const std::string& text) const;

private:
    const ProgramState& s_;
};

std::string PadSpaces(int n);

}  // namespace kiv3d
