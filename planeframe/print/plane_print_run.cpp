/*
 * Runs one report over the ticked sections onto a PlaneReportOutput, and wraps that into file runs
 * and the session state that print runs share. SetUpPlanePrinter fills the session's page and
 * NotePlaneAnalysisSucceeded records the results stamp. PrintPlaneReportToFile opens the model's
 * print file, sends the output's text through an EncodeCp1254 sink into it, and calls
 * PrintPlaneReport. PrintPlaneReport draws the results view, then the table sections. The stamp is
 * what later tells the result tables whether to print values.
 */
#include "planeframe/print/plane_print_run.h"

#include "planeframe/model/pick_language_text.h"
#include "planeframe/print/plane_report_tables.h"
#include "platform/textfile/file_io.h"
#include "platform/print/print_files.h"

#include <algorithm>
#include <fstream>

namespace kiv1 {

void NotePlaneAnalysisSucceeded(PlanePrintSession& session, const PlaneProgramState& s)
{
    // PrintPlaneReport later compares this stamp with the model through PlaneResultsCurrent, which
    // decides whether the result sections print values or the no-results line.
    session.Stamp = StampPlaneResults(s);
}

bool SetUpPlanePrinter(PlanePrintSession& session, const platform::print::PrinterFacts* printer)
{
    // Without a printer the default page is kept but marked printerless, and the target falls back
    // to the graphic file. This branch always returns true.
    if (printer == nullptr) {
        session.Page = platform::print::DefaultPageModel();
        session.Page.PrinterPresent = false;
        session.PrintTarget = PrintToGraphicFile;
        return true;
    }
    // The return is whatever PageModelForPrinter reports for the printer's paper, and the caller
    // uses it for the paper message.
    return platform::print::PageModelForPrinter(*printer, session.Page);
}

void PrintPlaneReport(PlaneReportOutput& out, const PlaneProgramState& s, const PlaneResultStamp& stamp,
                      const PlaneReportSections& sections, PlaneReportDrawing* drawing)
{
    // With no ticked section not even the page header is printed, so a file run leaves an empty
    // file.
    if (std::none_of(sections.begin(), sections.end(), [](bool on) { return on; })) return;
    out.PrintPageHeader(false);
    platform::print::PageModel& page = out.Page();
    if (sections[0] && !out.ToTextFile() && drawing != nullptr) {
        const double w = std::max(1.0, drawing->CanvasWidthPixels()), h = std::max(1.0, drawing->CanvasHeightPixels());
        // The drawing fills the page's width, but no more than the upper half below the header: the
        // tables start at the middle of the page, whatever the shape of the screen's canvas.
        const double room = std::max(1.0, page.Height / 2 - page.CursorY - DrawingGapAboveTables);
        // The smallest of the three ratios wins. For example, with the 198 × 285 mm page, the
        // cursor at 15 and an 800 × 600 canvas, room is 142.5 − 15 − 3 = 124.5. The ratios are
        // 0.229, 0.45 and 0.2075, so the drawing prints 166 × 124.5 mm.
        out.PrintScale = std::min({(page.Width - 15) / w, (page.Height - 15) / h, room / h});
        out.PrintingDrawing = true;
        // The results view is drawn once: each of its figures reaches the page once.
        drawing->DrawForPrint(out);
        out.OutputDrawingText("KIV1 " + s.FileName + PickLanguageText(s, " STATIK ANALIZI", " ANALYSIS RESULTS"), 60,
                              page.CursorY, 7, 4);
        // PrintingDrawing goes off before Restore, so the screen redraw reaches nothing on the
        // page.
        out.PrintingDrawing = false;
        drawing->Restore();
        page.CursorY = page.Height / 2;
    }
    // The stamp is compared once, and every result section uses the same answer.
    const bool current = PlaneResultsCurrent(s, stamp);
    if (sections[1]) PrintGeneralData(out, s);
    if (sections[2]) PrintMemberProperties(out, s, current);
    if (sections[3]) {
        PrintMemberLoads(out, s);
        PrintJointLoads(out, s);
    }
    if (sections[4]) PrintMemberForces(out, s, current);
    if (sections[5]) PrintJointDisplacements(out, s, current);
}

std::string PlanePrintFile(const PlaneProgramState& s, const std::string& extension)
{
    return platform::print::PrintFileName(s.ModelPath, extension).string();
}

PlanePrintFileResult PrintPlaneReportToFile(const PlaneProgramState& s, const PlanePrintSession& session,
                                            const PlaneReportSections& sections, int target, bool append)
{
    PlanePrintFileResult result;
    // Any target other than the graphic file, the printer included, is written as the ".PRN" text
    // file.
    const int kind = target == PrintToGraphicFile ? PrintToGraphicFile : PrintToTextFile;
    result.File = PlanePrintFile(s, kind == PrintToGraphicFile ? ".GPR" : ".PRN");
    platform::textfile::makeFolderOf(result.File);
    // Binary mode writes the encoded bytes exactly as the sink produces them.
    std::ofstream stream(result.File, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!stream) {
        result.Error = PickLanguageText(s, "Dosya acilamadi: ", "Cannot open ") + result.File;
        return result;
    }
    PlaneReportOutput out(s, kind, session.Page);
    // The sink holds the stream by reference, which is valid because out does not outlive this
    // function.
    out.SetTextSink([&stream](const std::string& text) {
        const std::string bytes = platform::print::EncodeCp1254(text);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    out.EnglishPrintFont = session.EnglishPrintFont;
    out.PrintDate = platform::print::TodayReportDate();
    PrintPlaneReport(out, s, session.Stamp, sections, session.Drawing);
    out.Finish();
    // The stream is closed before the check, so a failed final flush is reported as well as
    // earlier write failures.
    stream.close();
    if (!stream) result.Error = PickLanguageText(s, "Dosya yazilamadi: ", "Cannot write ") + result.File;
    return result;
}

}  // namespace kiv1
