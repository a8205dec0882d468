/*
 * Prints the report once, either on the default printer or into a PDF named after the model. It
 * opens the device, derives the page from the device's facts, and applies the stored bottom space.
 * It then runs PrintReport through a printer ReportOutput and finishes the device.
 */
#include "spaceframe/print/print_to_printer.h"

#include "platform/print/print_files.h"
#include "platform/print/qt_page_device.h"

namespace kiv3d {

using platform::print::ApplyBottomSpace;
using platform::print::OpenPrinterOrPdf;
using platform::print::OpenedPrinter;
using platform::print::PageModel;
using platform::print::PageModelForPrinter;
using platform::print::PrintFileName;
using platform::print::PrintToPrinter;
using platform::print::TodayReportDate;

PrinterRunResult PrintReportToPrinter(ProgramState& s, AnalysisState& a, const PrintSession& session,
                                      const ReportSections& sections, bool englishFont, bool forcePdf)
{
    PrinterRunResult result;
    OpenedPrinter printer = OpenPrinterOrPdf(PrintFileName(s.ModelPath, ".pdf").string(), forcePdf);
    result.PdfFile = printer.PdfFile;
    // PdfFile is already set, so the caller can name the file even when opening fails.
    if (!printer.Device) {
        result.Error = printer.Error;
        return result;
    }
    PageModel page;
    // A paper other than A4 is only reported; the page model is used either way.
    result.PaperNotA4 = !PageModelForPrinter(printer.Facts, page);
    ApplyBottomSpace(page, s.PageBottomSpace);
    ReportOutput out(s, PrintToPrinter, page, printer.Device.get());
    out.EnglishFontFlag = englishFont ? 1 : 0;
    out.ReportDate = TodayReportDate();
    PrintReport(out, s, a, session.Stamp, sections, session.Drawing);
    if (!out.Finish()) result.Error = result.PdfFile.empty() ? "the printer did not take the report" : "cannot write " + result.PdfFile;
    return result;
}

}  // namespace kiv3d
