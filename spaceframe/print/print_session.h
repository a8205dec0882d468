// The print state that lasts while the program runs: the last target and letter choice, the page model,
// the stamp of the last successful analysis, and how the print run reaches the section view's drawing and
// the main window's viewer button. The program keeps one beside its program and analysis states.
#pragma once

#include "spaceframe/model/program_state.h"
#include "platform/print/page_model.h"
#include "spaceframe/print/print_run.h"
#include "spaceframe/print/report_results.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kiv3d {

struct PrintSession {
    std::int32_t PrintTarget = platform::print::PrintToGraphicFile;
    std::int32_t EnglishFontFlag = 0;
    platform::print::PageModel Page = platform::print::DefaultPageModel();
    ResultStamp Stamp;
    // The section view's drawing for the drawing section; without one the section is left out.
    ReportDrawing* Drawing = nullptr;
    // Called after every file run (the main window enables its print-viewer button).
    std::function<void()> FileRunDone;
};

// To be called after every successful analysis run: its results are current until the model changes.
void NoteAnalysisSucceeded(PrintSession& session, const ProgramState& s);

// The choices of the print-selection dialog and what they do, without the window.
struct PrintDialogChoices {
    std::array<bool, 7> Sections{};
    bool TurkishFont = true;
    std::int32_t Target = platform::print::PrintToGraphicFile;
    bool PrinterEnabled = true;
    std::string BottomSpaceText;
};

// The dialog as it opens: every section ticked, Turkish letters, the ".GPR" target. The printer option is
// offered also without a printer: the report then goes to a PDF beside the model.
PrintDialogChoices OpenedPrintChoices(bool printerPresent, float bottomSpace);

// The bottom space typed in the dialog (mm): the whole text as one number (ReadTypedSingle; a cleared box is
// 0), from 0 up to below 1000000 (the page cannot grow past the paper). None for any other text ("20x",
// "abc", "-5"), which the dialog refuses when asked to print.
std::optional<float> BottomSpaceFromText(const std::string& text);
// The refusal of a bottom space typed: naming the box, quoting the text.
std::string BottomSpaceRefusal(const ProgramState& s, const std::string& text);
// The bottom space typed, taken when the dialog prints: PageBottomSpace and the page's usable height follow it
// (true). A text BottomSpaceFromText refuses is told through the view host and changes nothing (false), so
// that no keystroke on the way to a refused text ("2" of "20x") is taken either.
bool TakeBottomSpace(ProgramState& s, platform::print::PageModel& page, const std::string& text);

}  // namespace kiv3d
