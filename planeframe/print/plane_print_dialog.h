// PRNSEC, Kiv1's print-selection dialog: which report sections, which letters, which target; its print
// button runs the report, its close button closes it. Modeless, kept above the main window.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "planeframe/print/plane_print_run.h"

#include <array>
#include <memory>

namespace controls {
class Button;
class ButFrm;
class KivForm;
}  // namespace controls
namespace platform {
class CheckBox;
class Form;
}  // namespace platform

namespace kiv1 {

// What the dialog shows as it opens: every section ticked, Turkish letters, the ".GPR" target. The printer
// option stays offered without a printer: the report then goes to a PDF beside the model.
struct PlanePrintChoices {
    PlaneReportSections Sections{};
    bool TurkishFont = true;
    int Target = PrintToGraphicFile;
};
PlanePrintChoices OpenedPlanePrintChoices();

class PlanePrintDialog {
public:
    // owner: the main window, or null.
    PlanePrintDialog(PlaneProgramState& s, PlanePrintSession& session, platform::Form* owner);
    ~PlanePrintDialog();

    // Shows the dialog with every section ticked (the letters and the target keep their choices).
    void Open();
    // The print button: the report on the chosen target, then the dialog closes.
    void Print();
    // The close button: records the target and closes.
    void Close();
    bool IsOpen() const;

    PlanePrintChoices Choices() const;
    platform::Form& Form() { return *form_; }
    platform::CheckBox& Section(int i) { return *sections_[static_cast<std::size_t>(i)]; }
    platform::CheckBox& Letters(int i) { return *letters_[static_cast<std::size_t>(i)]; }  // 0 English, 1 Turkish
    platform::CheckBox& Target(int i) { return *targets_[static_cast<std::size_t>(i)]; }
    controls::Button& PrintButton() { return *printButton_; }
    controls::Button& CloseButton() { return *closeButton_; }

private:
    void choose(std::array<std::unique_ptr<platform::CheckBox>, 3>& group, int index);
    void chooseLetters(int index);
    void tell(const std::string& text);

    PlaneProgramState& s_;
    PlanePrintSession& session_;
    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<controls::KivForm> title_;
    std::array<std::unique_ptr<controls::ButFrm>, 3> frames_;
    std::array<std::unique_ptr<platform::CheckBox>, 6> sections_;
    std::array<std::unique_ptr<platform::CheckBox>, 2> letters_;
    std::array<std::unique_ptr<platform::CheckBox>, 3> targets_;
    std::unique_ptr<controls::Button> printButton_, closeButton_;
};

// The main window's print command (its command 26): the one dialog, made when first opened.
class PlanePrintCommand {
public:
    PlanePrintCommand(PlaneProgramState& s, PlanePrintSession& session, platform::Form* owner)
        : s_(s), session_(session), owner_(owner)
    {
    }
    ~PlanePrintCommand();
    void Open();
    PlanePrintDialog* Dialog() { return dialog_.get(); }

private:
    PlaneProgramState& s_;
    PlanePrintSession& session_;
    platform::Form* owner_;
    std::unique_ptr<PlanePrintDialog> dialog_;
};

}  // namespace kiv1
