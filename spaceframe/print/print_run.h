// The print run: the chosen report sections in their fixed order on one target.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/print/report_output.h"
#include "spaceframe/print/report_results.h"

#include <array>
#include <string>

namespace kiv3d {

// Report sections by the dialog's boxes: 0 drawing, 1 general data, 2 member properties, 3 member and joint
// loads, 4 member forces per loading, 5 per combination, 6 displacements and support reactions.
using ReportSections = std::array<bool, 7>;
inline constexpr ReportSections AllReportSections{true, true, true, true, true, true, true};

// The section view's result drawing on the print target. DrawForPrint zooms the view to the whole model and
// redraws its results; while it runs every line, circle and text it draws is repeated on the page through
// out (OutputLine, OutputCircle, OutputDrawingText), and the title goes out as one of its texts at view
// position (60, titleY). Restore redraws the view for the screen alone.
class ReportDrawing {
public:
    virtual ~ReportDrawing() = default;
    virtual double ViewWidthPixels() const = 0;
    virtual double ViewHeightPixels() const = 0;
    virtual void DrawForPrint(ReportOutput& out, const std::string& title, double titleY) = 0;
    virtual void Restore() {}
};

// Millimetres kept free between the report's drawing and the tables that start below it.
inline constexpr double DrawingGapAboveTables = 3;

// Runs the report: the first page header, the drawing (not for the ".PRN" file, and only when a drawing is
// given) fitted into the upper half of the usable page, then the table sections from the page's middle.
// Results are printed only when current (see FindCurrentResults).
void PrintReport(ReportOutput& out, ProgramState& s, AnalysisState& a, const ResultStamp& stamp,
                 const ReportSections& sections, ReportDrawing* drawing);

// A whole file run: the report into the model's ".PRN" (target 1) or ".GPR" (target 2) file, replacing it
// or after its old content. Empty when done, else the message.
struct FileRunResult {
    std::string Error;
    std::string File;
};
FileRunResult PrintReportToFile(ProgramState& s, AnalysisState& a, const ResultStamp& stamp,
                                const ReportSections& sections, std::int32_t target, bool append,
                                bool englishFont, const platform::print::PageModel& page, ReportDrawing* drawing);

}  // namespace kiv3d
