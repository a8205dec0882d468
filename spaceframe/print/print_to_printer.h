// The printer run: the report on the default printer, or in a PDF file beside the model when there is no
// printer.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/print/print_session.h"

#include <string>

namespace kiv3d {

struct PrinterRunResult {
    std::string Error;    // empty when done
    std::string PdfFile;  // the PDF written when there was no printer (or one was asked for)
    bool PaperNotA4 = false;
};

PrinterRunResult PrintReportToPrinter(ProgramState& s, AnalysisState& a, const PrintSession& session,
                                      const ReportSections& sections, bool englishFont, bool forcePdf);

}  // namespace kiv3d
