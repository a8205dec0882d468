#pragma once
// The confirmation the data-entry page's delete key asks for ("Delete data ?"). OK deletes the page's
// record (plane_record_deletion.h) and tells the page; the title bar's close button deletes nothing.
// Either way the page is told once, with what happened.

#include <functional>
#include <memory>

#include "controls/dialog_frame.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/ui/plane_record_deletion.h"
#include "platform/qt/label.h"

namespace kiv1 {

class PlaneRecordDeletionDialog {
public:
    static constexpr int WidthTwips = 4035, HeightTwips = 930;

    PlaneRecordDeletionDialog(PlaneProgramState& s, platform::Form* owner, int kind, int record,
                              std::function<void(const PlaneDeletionOutcome&)> closed);
    ~PlaneRecordDeletionDialog();

    // Shows the dialog at left, top (twips), modeless above the main window.
    void Show(int leftTwips, int topTwips);
    // The OK button of the title bar.
    void Confirm();
    // The close button of the title bar.
    void Cancel();

    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::Label& Question() { return *label1_; }

private:
    void finish(const PlaneDeletionOutcome& out);

    PlaneProgramState& s_;
    int kind_;
    int record_;
    std::function<void(const PlaneDeletionOutcome&)> closed_;
    controls::DialogFrame frame_;
    std::unique_ptr<platform::Label> label1_;
    bool finished_ = false;
};

}  // namespace kiv1
