#include "spaceframe/ui/exit_confirm_dialog.h"

#include "platform/qt/geometry.h"
#include "spaceframe/analysis/analysis_state.h"

namespace kiv3d {
namespace {

constexpr platform::Colour kDarkOrange = 0x004080;  // 0xBBGGRR

}  // namespace

ExitConfirmDialog::ExitConfirmDialog(ProgramState& s, MainWindowServices services, std::function<void()> endProgram,
                                     AnalysisState* openFiles)
    : s_(s), services_(std::move(services)), endProgram_(std::move(endProgram)), openFiles_(openFiles)
{
    frame_ = MakeDialogFrame(kWidthTwips, kHeightTwips, "", "");
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };

    label1_ = std::make_unique<platform::Label>(frame_.Form.get());
    label1_->setName("Label1");
    label1_->setGeometry(8, controls::KivForm::kOkHeight + 6, frame_.Form->width() - 16,
                         frame_.Form->height() - controls::KivForm::kOkHeight - 10);
    label1_->setWordWrap(true);
    label1_->setForeColor(kDarkOrange);
    platform::Font bold;
    bold.bold = true;
    label1_->setFont(bold);
    label1_->setCaption("KIV3D programı sonu, saklamadan çıkmayınız.");
    label1_->setTag("KIV3D program end, don't out without saving");

    frame_.Form->onUnload = [this] { OnUnload(); };
}

ExitConfirmDialog::~ExitConfirmDialog()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void ExitConfirmDialog::Show()
{
    if (loaded_) return;
    loaded_ = true;
    ending_ = false;
    LoadDialogFrame(s_, frame_);
    if (services_.Owner) {
        const platform::Form& main = *services_.Owner;
        frame_.Form->move(main.left() + main.width() - frame_.Form->width(), main.top());
    }
    frame_.Form->setOwner(services_.Owner);
    DisableOwnerOf(*frame_.Form, services_.Owner);
    frame_.Form->show();
}

void ExitConfirmDialog::Ok()
{
    if (!loaded_) return;
    ending_ = true;
    frame_.Form->unload();
    if (openFiles_) openFiles_->Files.CloseAll();
    if (endProgram_) endProgram_();
}

void ExitConfirmDialog::Unload()
{
    if (loaded_) frame_.Form->unload();
}

void ExitConfirmDialog::OnUnload()
{
    if (!loaded_) return;
    loaded_ = false;
    if (ending_) return;
    SetOwnerEnabled(services_, true);
    if (Unloaded) Unloaded();
}

}  // namespace kiv3d
