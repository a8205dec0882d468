/*
 * A small confirmation dialog asks whether to delete the record a page shows, with its texts in
 * the chosen language. The OK button calls Confirm, which deletes through DeletePlaneRecord.
 * Cancel or unloading the form finishes with an empty outcome, so Deleted is false. finish runs
 * only once, because finished_ guards it. It hides the form and hands the outcome to the closed
 * callback.
 */
#include "planeframe/ui/plane_record_deletion_dialog.h"

#include "planeframe/model/pick_language_text.h"
#include "platform/qt/geometry.h"

namespace kiv1 {

PlaneRecordDeletionDialog::PlaneRecordDeletionDialog(PlaneProgramState& s, platform::Form* owner, int kind, int record,
                                                     std::function<void(const PlaneDeletionOutcome&)> closed)
    : s_(s), kind_(kind), record_(record), closed_(std::move(closed)),
      frame_(controls::MakeDialogFrame(WidthTwips, HeightTwips, PickLanguageText(s, "Silme Islemi", "Deleting process"),
                                       "Deleting process"))
{
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->SetStyle(2);
    label1_ = std::make_unique<platform::Label>(frame_.Form.get());
    label1_->setGeometry(platform::twipsToPixels(285), platform::twipsToPixels(555), platform::twipsToPixels(3585),
                         platform::twipsToPixels(285));
    platform::Font font;
    font.name = "Tahoma";
    font.size = 8.25;
    font.bold = true;
    label1_->setFont(font);
    label1_->setCaption(PickLanguageText(s, "Bilgi  iptal edilsinmi ?", "Delete data ?"));
    frame_.TitleBar->OkClick = [this] { Confirm(); };
    // Closing the window without confirming reports that nothing was deleted.
    frame_.Form->onUnload = [this] { finish({}); };
    if (owner) frame_.Form->setOwner(owner);
}

PlaneRecordDeletionDialog::~PlaneRecordDeletionDialog()
{
    // Both handlers capture this, so they are cleared and a late click or unload cannot reach a
    // destroyed dialog.
    frame_.TitleBar->OkClick = nullptr;
    frame_.Form->onUnload = nullptr;
}

void PlaneRecordDeletionDialog::Show(int leftTwips, int topTwips)
{
    controls::PlaceDialogFrame(frame_, leftTwips, topTwips);
    // The page it disables keeps no keyboard; the page has it back when the dialog closes.
    frame_.Form->setTakesFocusWhenShown(true);
    frame_.Form->show();
}

void PlaneRecordDeletionDialog::Confirm()
{
    // A second OK after finishing must not delete again, since the next record has moved into this
    // row.
    if (finished_) return;
    finish(DeletePlaneRecord(s_, kind_, record_));
}

void PlaneRecordDeletionDialog::Cancel() { finish({}); }

void PlaneRecordDeletionDialog::finish(const PlaneDeletionOutcome& out)
{
    if (finished_) return;
    finished_ = true;
    // Detached before hiding so an unload that follows does not call finish again.
    frame_.Form->onUnload = nullptr;
    frame_.Form->hide();
    // The callback may be empty; the caller uses the outcome to refresh the page or show the
    // message.
    if (closed_) closed_(out);
}

}  // namespace kiv1
