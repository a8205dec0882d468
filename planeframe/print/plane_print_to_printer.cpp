/*
 * Runs one report onto the printer that OpenPrinterOrPdf opens, or into the model's ".pdf" when it
 * falls back or forcePdf asks. It returns the error, the PDF path and whether the paper is not A4.
 */
#include "planeframe/print/plane_print_to_printer.h"

#include "planeframe/model/pick_language_text.h"
#include "platform/print/print_files.h"
#include "platform/print/qt_page_device.h"

namespace kiv1 {

PlanePrinterRunResult PrintPlaneReportToPrinter(const PlaneProgramState& s, const PlanePrintSession& session,
                                                const PlaneReportSections& sections, bool forcePdf)
{
    PlanePrinterRunResult result;
    platform::print::OpenedPrinter printer = platform::print::OpenPrinterOrPdf(PlanePrintFile(s, ".pdf"), forcePdf);
    result.PdfFile = printer.PdfFile;
    if (!printer.Device) {
        result.Error = printer.Error;
        return result;
    }
    // The page comes from this device's facts, not from the session's page, so the opened
    // printer's sheet governs this run.
    platform::print::PageModel page;
    result.PaperNotA4 = !platform::print::PageModelForPrinter(printer.Facts, page);
    PlaneReportOutput out(s, PrintToPrinter, page, printer.Device.get());
    out.EnglishPrintFont = session.EnglishPrintFont;
    out.PrintDate = platform::print::TodayReportDate();
    PrintPlaneReport(out, s, session.Stamp, sections, session.Drawing);
    // A failed Finish is blamed on the printer when no PDF path was set, and otherwise on the PDF
    // file.
    if (!out.Finish())
        result.Error = result.PdfFile.empty() ? PickLanguageText(s, "Yazici raporu almadi", "The printer did not take the report")
                                              : PickLanguageText(s, "Yazilamadi: ", "Cannot write ") + result.PdfFile;
    return result;
}

}  // namespace kiv1
