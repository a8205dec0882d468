// Kiv1's print run: the report driver over the chosen sections on one target, the file runs into the
// model's ".PRN" or ".GPR" file, and the print state that lasts while the program runs.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "planeframe/print/plane_report_output.h"
#include "planeframe/print/plane_result_stamp.h"
#include "platform/print/page_model.h"

#include <array>
#include <functional>
#include <string>

namespace kiv1 {

// The dialog's section boxes: 0 drawing, 1 general data, 2 member properties, 3 member and joint loads,
// 4 member forces of the combinations, 5 joint displacements.
using PlaneReportSections = std::array<bool, 6>;
inline constexpr PlaneReportSections AllPlaneReportSections{true, true, true, true, true, true};

// The result drawing of the main window on the print target. DrawForPrint draws the results view once
// with PrintingDrawing on, so that every line, circle and text it draws is also handed to out
// (OutputLine, OutputCircle, OutputDrawingText) at PrintScale; Restore then redraws the screen alone.
class PlaneReportDrawing {
public:
    virtual ~PlaneReportDrawing() = default;
    virtual double CanvasWidthPixels() const = 0;
    virtual double CanvasHeightPixels() const = 0;
    virtual void DrawForPrint(PlaneReportOutput& out) = 0;
    virtual void Restore() {}
};

// What lasts between print runs: the last target and letters, the page, the stamp of the last
// successful analysis, the drawing, and what to tell the main window after a file run.
struct PlanePrintSession {
    int PrintTarget = PrintToGraphicFile;
    int EnglishPrintFont = 0;
    // A4 less its margins (198 × 285 mm) until a printer gives its own page.
    platform::print::PageModel Page = platform::print::DefaultPageModel();
    PlaneResultStamp Stamp;
    PlaneReportDrawing* Drawing = nullptr;
    std::function<void()> FileRunDone;  // the main window enables its print-viewer button
};

// To be called after every successful analysis run: its results are current until the model changes.
void NotePlaneAnalysisSucceeded(PlanePrintSession& session, const PlaneProgramState& s);

// The printer set-up: the page of the printer when there is one (false when its paper is not A4, for
// the paper message), else the A4 page of 198 × 285 mm and the ".GPR" target.
bool SetUpPlanePrinter(PlanePrintSession& session, const platform::print::PrinterFacts* printer);

// Millimetres left free between the bottom of the report's drawing and the first table.
inline constexpr double DrawingGapAboveTables = 3;

// The report: the first page header, the drawing (not in the ".PRN" file) in the upper half of the
// page, then the ticked table sections from the middle of the page. Results are printed only when current; otherwise their sections say there are none.
void PrintPlaneReport(PlaneReportOutput& out, const PlaneProgramState& s, const PlaneResultStamp& stamp,
                      const PlaneReportSections& sections, PlaneReportDrawing* drawing);

// A whole file run into the model's ".PRN" (target 1) or ".GPR" (target 2) file, rewritten or appended.
struct PlanePrintFileResult {
    std::string Error;  // empty when done
    std::string File;
};
PlanePrintFileResult PrintPlaneReportToFile(const PlaneProgramState& s, const PlanePrintSession& session,
                                            const PlaneReportSections& sections, int target, bool append);

// The print files of the model: its path without ".KV1", with ".PRN", ".GPR" or ".pdf".
std::string PlanePrintFile(const PlaneProgramState& s, const std::string& extension);

}  // namespace kiv1
