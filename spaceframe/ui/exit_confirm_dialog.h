// ENDKONT, the exit confirmation of the main window's close button: its OK closes every open file and ends
// the program; its close button returns to the program.
#pragma once

#include <functional>
#include <memory>

#include "platform/qt/label.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

struct AnalysisState;

class ExitConfirmDialog {
public:
    static constexpr int kWidthTwips = 2730, kHeightTwips = 1035;

    // `openFiles`, when given, holds the result files the OK closes before the program ends.
    ExitConfirmDialog(ProgramState& s, MainWindowServices services, std::function<void()> endProgram,
                      AnalysisState* openFiles = nullptr);
    ~ExitConfirmDialog();
    ExitConfirmDialog(const ExitConfirmDialog&) = delete;
    ExitConfirmDialog& operator=(const ExitConfirmDialog&) = delete;

    // Shows the dialog without blocking, its right edge on the main window's right edge and its top on the
    // main window's top, and disables the main window.
    void Show();
    // The title bar's OK: unloads the dialog, closes every open file and ends the program.
    void Ok();
    // Closes the dialog as its close button does: the main window is enabled again.
    void Unload();
    bool Loaded() const { return loaded_; }

    // Raised at the end of the unload (not after OK). The dialog's windows are still on the call stack: free
    // the dialog later, not inside this call.
    std::function<void()> Unloaded;

    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::Label& Label1() { return *label1_; }

private:
    void OnUnload();

    ProgramState& s_;
    MainWindowServices services_;
    std::function<void()> endProgram_;
    AnalysisState* openFiles_;
    DialogFrame frame_;
    std::unique_ptr<platform::Label> label1_;
    bool loaded_ = false;
    bool ending_ = false;
};

}  // namespace kiv3d
