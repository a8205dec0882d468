// DELETE: the confirmation the data-entry page's delete key asks for. OK removes the page's record
// (DeleteRecord) and tells the page; closing it removes nothing. Either way the page is enabled again.
#pragma once

#include <functional>
#include <memory>

#include "platform/qt/label.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

class RecordDeletionDialog {
public:
    static constexpr int kWidthTwips = 4035, kHeightTwips = 930;

    // `kind` and `record`: the page's record kind and record number when the delete key was pressed.
    // `closed` runs once when the dialog has gone, with whether the record was deleted.
    RecordDeletionDialog(ProgramState& s, const MainWindowServices& services, int kind, int record,
                         std::function<void(bool deleted)> closed);
    ~RecordDeletionDialog();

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
    void finish(bool deleted);

    ProgramState& s_;
    MainWindowServices services_;
    int kind_;
    int record_;
    std::function<void(bool)> closed_;
    DialogFrame frame_;
    std::unique_ptr<platform::Label> label1_;
    bool finished_ = false;
};

}  // namespace kiv3d
