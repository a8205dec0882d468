#include "spaceframe/print/print_session.h"

#include "spaceframe/model/number_routines.h"

namespace kiv3d {

using platform::print::PrintToGraphicFile;

void NoteAnalysisSucceeded(PrintSession& session, const ProgramState& s) { session.Stamp = StampResults(s); }

PrintDialogChoices OpenedPrintChoices(bool printerPresent, float bottomSpace)
{
    PrintDialogChoices c;
    c.Sections.fill(true);
    c.TurkishFont = true;
    c.Target = PrintToGraphicFile;
    // Without a printer the printer option stays: it writes a PDF beside the model.
    c.PrinterEnabled = true;
    (void)printerPresent;
    c.BottomSpaceText = NumberText(bottomSpace);
    return c;
}

float BottomSpaceFromText(const std::string& text)
{
    const double value = ParseNumber(text);
    return value > 0 && value < 1e6 ? static_cast<float>(value) : 0.0f;
}

}  // namespace kiv3d
