// ENDKONT, the exit confirmation of the main window's close button: its OK closes every open file and ends
// the program; its close button returns to the program.
#pragma once

#include <functional>
#include <memory>

#include "controls/exit_confirmation.h"
#include "platform/qt/label.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

struct AnalysisState;

class ExitConfirmDialog {
public:
    static constexpr int kWidthTwips = controls::ExitConfirmation::WidthTwips;
    static constexpr int kHeightTwips = controls::ExitConfirmation::HeightTwips;

    // `openFiles`, when given, holds the result files the OK closes before the program ends.
    ExitConfirmDialog(ProgramState& s, MainWindowServices services, std::function<void()> endProgram,
                      AnalysisState* openFiles = nullptr);
    ~ExitConfirmDialog();
    ExitConfirmDialog(const ExitConfirmDialog&) = delete;
    ExitConfirmDialog& operator=(const ExitConfirmDialog&) = delete;

    // Shows the dialog without blocking, its right edge on the main window's right edge and its top on the
    // main window's top, and disables the main window.
    void Show() { dialog_.Show(s_.LanguageFlag != 0); }
    // The title bar's OK: unloads the dialog, closes every open file and ends the program.
    void Ok() { dialog_.Ok(); }
    // Closes the dialog as its close button does: the main window is enabled again.
    void Unload() { dialog_.Unload(); }
    bool Loaded() const { return dialog_.Loaded(); }

    // Raised at the end of the unload (not after OK). The dialog's windows are still on the call stack: free
    // the dialog later, not inside this call.
    std::function<void()> Unloaded;

    platform::Form& Form() { return dialog_.Form(); }
    controls::KivForm& TitleBar() { return dialog_.TitleBar(); }
    platform::Label& Label1() { return dialog_.Label1(); }

private:
    ProgramState& s_;
    controls::ExitConfirmation dialog_;
};

}  // namespace kiv3d
