// The print-selection dialog: which report sections, which letters, which target, the bottom page space;
// its print button runs the report. Kept above the main window, which takes no input while it is open.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/print/print_session.h"
#include "spaceframe/ui/dialog_frame.h"

#include <array>
#include <memory>

namespace controls {
class Button;
class ButFrm;
}  // namespace controls
namespace platform {
class CheckBox;
class Label;
class TextBox;
}  // namespace platform

namespace kiv3d {

class PrintDialog {
public:
    PrintDialog(ProgramState& s, AnalysisState& a, PrintSession& session, MainWindowServices services);
    ~PrintDialog();

    // Shows the dialog with every section ticked; closed before, it opens on ".GPR" and the Turkish letters,
    // still open, the option groups keep their choices.
    void Open();
    // The print button: runs the report on the chosen target, then closes the dialog.
    void Print();
    // The close button.
    void Close();
    bool IsOpen() const;

    PrintDialogChoices Choices() const;
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::CheckBox& Section(int i) { return *sections_[static_cast<std::size_t>(i)]; }
    platform::CheckBox& Target(int i) { return *targets_[static_cast<std::size_t>(i)]; }
    platform::CheckBox& Letters(int i) { return *letters_[static_cast<std::size_t>(i)]; }  // 0 English, 1 Turkish
    platform::TextBox& BottomSpace() { return *bottom_; }
    platform::Label& BottomSpaceLabel() { return *bottomLabel_; }
    controls::ButFrm& Frame(int i) { return *frames_[static_cast<std::size_t>(i)]; }  // sections, letters, targets
    controls::Button& PrintButton() { return *printButton_; }

private:
    void choose(std::array<std::unique_ptr<platform::CheckBox>, 3>& group, int index);
    void chooseLetters(int index);
    // The main window takes input again, when this dialog disabled it.
    void EnableOwnerAgain();

    ProgramState& s_;
    AnalysisState& a_;
    PrintSession& session_;
    MainWindowServices services_;
    DialogFrame frame_;
    std::array<std::unique_ptr<controls::ButFrm>, 3> frames_;
    std::array<std::unique_ptr<platform::CheckBox>, 7> sections_;
    std::array<std::unique_ptr<platform::CheckBox>, 2> letters_;
    std::array<std::unique_ptr<platform::CheckBox>, 3> targets_;
    std::unique_ptr<platform::Label> bottomLabel_;
    std::unique_ptr<platform::TextBox> bottom_;
    std::unique_ptr<controls::Button> printButton_, closeButton_;
    bool ownerDisabled_ = false;
};

// The main window's print command: the program's one print dialog, made when it is first opened.
class PrintCommand {
public:
    PrintCommand(ProgramState& s, AnalysisState& a, PrintSession& session) : s_(s), a_(a), session_(session) {}
    // Opens the dialog (or shows it again).
    void Open(MainWindowServices services);
    // The dialog, once opened (tests and the main window's close).
    PrintDialog* Dialog() { return dialog_.get(); }
    void Close() { dialog_.reset(); }

private:
    ProgramState& s_;
    AnalysisState& a_;
    PrintSession& session_;
    std::unique_ptr<PrintDialog> dialog_;
};

}  // namespace kiv3d
