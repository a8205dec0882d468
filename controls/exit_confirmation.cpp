#include "controls/exit_confirmation.h"

namespace controls {
namespace {

constexpr platform::Colour DarkOrange = 0x004080;  // 0xBBGGRR

}  // namespace

ExitConfirmation::ExitConfirmation(platform::Form* owner, const ExitConfirmationTexts& texts, std::function<void()> end,
                                   std::function<void()> returned)
    : owner_(owner), end_(std::move(end)), returned_(std::move(returned))
{
    frame_ = MakeDialogFrame(WidthTwips, HeightTwips, "", "");
    if (!texts.FormName.empty()) frame_.Form->setName(texts.FormName);
    frame_.Form->setCaption(texts.Caption);
    frame_.Form->setTag(texts.EnglishCaption);
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };

    label1_ = std::make_unique<platform::Label>(frame_.Form.get());
    label1_->setName("Label1");
    label1_->setGeometry(8, KivForm::kOkHeight + 6, frame_.Form->width() - 16, frame_.Form->height() - KivForm::kOkHeight - 10);
    label1_->setWordWrap(true);
    label1_->setForeColor(DarkOrange);
    label1_->setFont(texts.WarningFont);
    label1_->setCaption(texts.Warning);
    label1_->setTag(texts.EnglishWarning);

    frame_.Form->onUnload = [this] { OnUnload(); };
}

ExitConfirmation::~ExitConfirmation()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void ExitConfirmation::Show(bool english)
{
    if (loaded_) return;
    loaded_ = true;
    ending_ = false;
    LoadDialogFrame(english, frame_);
    if (owner_) frame_.Form->move(owner_->left() + owner_->width() - frame_.Form->width(), owner_->top());
    frame_.Form->setOwner(owner_);
    DisableOwnerOf(*frame_.Form, owner_);
    frame_.Form->show();
}

void ExitConfirmation::Ok()
{
    if (!loaded_) return;
    ending_ = true;
    frame_.Form->unload();
    if (end_) end_();
}

void ExitConfirmation::Unload()
{
    if (loaded_) frame_.Form->unload();
}

void ExitConfirmation::OnUnload()
{
    if (!loaded_) return;
    loaded_ = false;
    if (ending_) return;
    if (owner_) owner_->setEnabled(true);
    if (returned_) returned_();
}

}  // namespace controls
