// The printer target on Qt's print support: the default printer, or a PDF file when there is none.
#pragma once

#include "platform/print/page_device.h"
#include "platform/print/page_model.h"

#include <memory>
#include <string>

namespace platform::print {

struct OpenedPrinter {
    std::unique_ptr<PageDevice> Device;  // null when nothing could be opened
    PrinterFacts Facts;
    std::string PdfFile;  // the PDF written instead of printing; empty on a real printer
    std::string Error;
};

// Whether the system has a default printer.
bool DefaultPrinterPresent();

// Opens the default printer, or (forcePdf, or no printer) a PDF file at pdfPath on A4 paper.
OpenedPrinter OpenPrinterOrPdf(const std::string& pdfPath, bool forcePdf);

// The report text as the page shows it: the code page characters that the report font draws as box lines
// and Greek letters become those characters.
std::string PrintedReportText(const std::string& text);

}  // namespace platform::print
