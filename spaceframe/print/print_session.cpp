/*
 * Turns the print dialog's inputs into program state: the choices the dialog opens with, the
 * bottom-space text read and checked, and the stamp that marks analysis results as current.
 * TakeBottomSpace reads the text through BottomSpaceFromText and, on refusal, shows
 * BottomSpaceRefusal's message; only an accepted value reaches PageBottomSpace and the page model.
 */
#include "spaceframe/print/print_session.h"

#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/typed_number.h"

namespace kiv3d {

using platform::print::PrintToGraphicFile;

// The stamp fingerprints the model and its analysis elements as they are now, so any later change
// makes FindCurrentResults reject these results.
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

namespace {
constexpr double kBottomSpaceBound = 1e6;  // mm: no page is a kilometre long
}  // namespace

std::optional<float> BottomSpaceFromText(const std::string& text)
{
    const TypedValue typed = ReadTypedSingle(text, BlankText::Zero);
    // The negated range test also refuses NaN; 1000000 itself is refused, while 999999 is taken.
    if (!typed || !(typed.Value >= 0 && typed.Value < kBottomSpaceBound)) return std::nullopt;
    return static_cast<float>(typed.Value);
}

std::string BottomSpaceRefusal(const ProgramState& s, const std::string& text)
{
    const TypedValue typed = ReadTypedSingle(text, BlankText::Zero);
    const std::string bound = NumberText(kBottomSpaceBound);
    // A text that reads as a number was refused for its range, so the range is the reason given;
    // otherwise the reader's own refusal is used.
    const ValueRefusal why = typed ? ValueRefusal{"0 ile " + bound + " arasinda olmali", "must be at least 0 and below " + bound}
                                   : *typed.Refusal;
    return TypedRefusalMessage(s, "SAYFA ALT BOSLUK (mm)", "PAGE BOTTOM SPACE (mm)", text, why);
}

bool TakeBottomSpace(ProgramState& s, platform::print::PageModel& page, const std::string& text)
{
    const std::optional<float> bottom = BottomSpaceFromText(text);
    if (!bottom) {
        s.Host().ShowMessage(BottomSpaceRefusal(s, text));
        return false;
    }
    s.PageBottomSpace = *bottom;
    platform::print::ApplyBottomSpace(page, s.PageBottomSpace);
    return true;
}

}  // namespace kiv3d
