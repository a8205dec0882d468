#include "spaceframe/ui/record_deletion_dialog.h"

#include "platform/qt/geometry.h"
#include "spaceframe/model/record_deletion.h"

namespace kiv3d {

RecordDeletionDialog::RecordDeletionDialog(ProgramState& s, const MainWindowServices& services, int kind,
                                           int record, std::function<void(bool deleted)> closed)
    : s_(s), services_(services), kind_(kind), record_(record), closed_(std::move(closed)),
      frame_(MakeDialogFrame(kWidthTwips, kHeightTwips, "Silme Islemi", "Deleting process"))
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
    label1_->setCaption("Bilgi  iptal edilsinmi ?");
    label1_->setTag("Delete data ?           ");
    frame_.TitleBar->OkClick = [this] { Confirm(); };
    frame_.Form->onUnload = [this] { finish(false); };
    if (services_.Owner) frame_.Form->setOwner(services_.Owner);
}

RecordDeletionDialog::~RecordDeletionDialog()
{
    frame_.TitleBar->OkClick = nullptr;
    frame_.Form->onUnload = nullptr;
}

void RecordDeletionDialog::Show(int leftTwips, int topTwips)
{
    LoadDialogFrame(s_, frame_, leftTwips, topTwips);
    // The page it disables keeps no keyboard; the page has it back when the dialog closes.
    frame_.Form->setTakesFocusWhenShown(true);
    frame_.Form->show();
}

void RecordDeletionDialog::Confirm()
{
    if (finished_) return;
    const bool deleted = DeleteRecord(s_, kind_, record_).Deleted;
    finish(deleted);
}

void RecordDeletionDialog::Cancel() { finish(false); }

void RecordDeletionDialog::finish(bool deleted)
{
    if (finished_) return;
    finished_ = true;
    frame_.Form->onUnload = nullptr;
    frame_.Form->hide();
    if (closed_) closed_(deleted);
}

}  // namespace kiv3d
