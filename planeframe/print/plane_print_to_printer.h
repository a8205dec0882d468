// Kiv1's report on the default printer, or in a PDF file beside the model when there is none.
#pragma once

#include "planeframe/print/plane_print_run.h"

#include <string>

namespace kiv1 {

struct PlanePrinterRunResult {
    std::string Error;    // empty when done
    std::string PdfFile;  // the PDF written when there was no printer (or one was asked for)
    bool PaperNotA4 = false;
};

// forcePdf writes the PDF even when a printer is there (the test driver).
PlanePrinterRunResult PrintPlaneReportToPrinter(const PlaneProgramState& s, const PlanePrintSession& session,
                                                const PlaneReportSections& sections, bool forcePdf);

}  // namespace kiv1
