/*
 * One dialog object serves two askings, chosen by s_.BilgiMode: mode 1 reads a snap spacing into
 * s_.SnapStep and redraws the views, and mode 2 makes a folder under base_ and passes it to the
 * caller's callback. The constructor builds the frame, the line of at most kMaxLength characters
 * and the status label once. Each Show sets the mode, fills the line and shows the form, and does
 * nothing while loaded_ is set. Ok checks the line and, unless it is refused, unloads. The form's
 * unload handler, OnUnload, re-enables the window that the mode disabled, clears the mode-2 state
 * and raises Unloaded.
 */
#include "spaceframe/ui/input_box_dialog.h"

#include "platform/text/too_long_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/ui/file_browser.h"

namespace kiv3d {
namespace {

constexpr platform::Colour kBlue = 0xFF0000;  // 0xBBGGRR

}  // namespace

InputBoxDialog::InputBoxDialog(ProgramState& s, MainWindowServices services) : s_(s), services_(std::move(services))
{
    frame_ = MakeDialogFrame(kWidthTwips, kHeightTwips, "", "");
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };

    const int width = frame_.Form->width();
    text1_ = std::make_unique<platform::TextBox>(frame_.Form.get());
    text1_->setName("Text1");
    text1_->setGeometry(8, 26, width - 16, 24);
    text1_->setMaxLength(kMaxLength);
    // What the user typed or pasted is refused whole, never cut to its first 20 characters.
    text1_->onTooLong = [this](const std::string& refused) {
        // The message names the box after the mode in force, so one handler serves both askings.
        const std::string where = s_.BilgiMode == 2 ? PickLanguageText(s_, "Klasor ismi", "Folder name")
                                                    : PickLanguageText(s_, "Snap araligi", "Snap spacing");
        s_.Host().ShowMessage(platform::text::TooLongTextRefusal(s_.LanguageFlag != 0, where, refused, kMaxLength));
    };
    text1_->setForeColor(kBlue);
    platform::Font bold;
    bold.bold = true;
    bold.size = 9.75;
    text1_->setFont(bold);

    statusBar1_ = std::make_unique<platform::Label>(frame_.Form.get());
    statusBar1_->setName("StatusBar1");
    statusBar1_->setGeometry(0, frame_.Form->height() - 20, width, 20);

    frame_.Form->onUnload = [this] { OnUnload(); };
}

InputBoxDialog::~InputBoxDialog()
{
    // Dropping the handler, which captures this, keeps a later unload of the form from calling
    // OnUnload on a destroyed dialog.
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void InputBoxDialog::Load(int leftTwips, int topTwips, const std::string& caption, const std::string& englishCaption)
{
    frame_.Form->setCaption(caption);
    frame_.Form->setTag(englishCaption);
    frame_.TitleBar->SetCaption(caption);
    frame_.TitleBar->window().setTag(englishCaption);
    LoadDialogFrame(s_, frame_, leftTwips, topTwips);
    frame_.Form->setOwner(services_.Owner);
    // An owned window takes its owner's disabled state; the box itself takes input.
    frame_.Form->setEnabled(true);
    loaded_ = true;
}

void InputBoxDialog::ShowSnapSpacing()
{
    // A second Show while the box is open is ignored, so the open asking keeps its mode, browser
    // and callback.
    if (loaded_) return;
    s_.BilgiMode = 1;
    // These two belong to mode 2 only, and clearing them keeps a stale callback from ever running
    // in this asking.
    browser_ = nullptr;
    entered_ = nullptr;
    Load(kDialogLeftTwips, kDialogTopTwips, "SNAP ARALIGI (m)", "SNAP SPACE   (m)");
    text1_->setText(NumberText(s_.SnapStep));
    statusBar1_->setCaption("");
    // Mode 1 disables the owner here, and OnUnload's SetOwnerEnabled undoes it; mode 2 disables
    // the browser instead.
    DisableOwnerOf(*frame_.Form, services_.Owner);
    frame_.Form->show();
    text1_->setFocus();
}

void InputBoxDialog::ShowNewFolder(platform::Form& browser, const std::filesystem::path& base,
                                   std::function<void(const std::filesystem::path&)> entered)
{
    if (loaded_) return;
    s_.BilgiMode = 2;
    browser_ = &browser;
    base_ = base;
    entered_ = std::move(entered);
    browser.setEnabled(false);
    Load(kFolderBoxLeftTwips, kFolderBoxTopTwips, "YENI KLASOR ISMI GIRIN", "INPUT NEW DIRECTORY NAME");
    // The browser it disables keeps no keyboard: the name is typed without a click, and the browser has
    // the keyboard back when the box closes.
    frame_.Form->setTakesFocusWhenShown(true);
    text1_->setText("");
    statusBar1_->setCaption((base / PickLanguageText(s_, "Yeni Klasor", "New Directory")).string());
    frame_.Form->show();
    text1_->setFocus();
}

void InputBoxDialog::Ok()
{
    if (!loaded_) return;
    const std::string line = text1_->text();
    if (s_.BilgiMode == 2) {
        // Refused keeps the box open with the typed name; Created hands the folder to entered_;
        // any other outcome closes the box without calling it.
        const NewFolderResult made = MakeNewFolder(s_, base_, line);
        if (made.Result == NewFolderResult::Outcome::Refused) {
            s_.Host().ShowMessage(made.Message);
            text1_->setFocus();
            return;
        }
        if (made.Result == NewFolderResult::Outcome::Created && entered_) entered_(made.Folder);
    } else {
        const std::optional<float> spacing = ParseSnapSpacing(line, platform::textfile::SmallestSnapSpacing);
        if (!spacing) {
            // Drawing divides by the spacing, and a finer one than 1 mm snaps to nothing a drawing shows:
            // the one in force stays.
            s_.Host().ShowMessage(SnapSpacingRefusal(s_, line));
            // Selecting the whole refused line lets the next keystroke replace it.
            text1_->select(0, static_cast<int>(line.size()));
            text1_->setFocus();
            return;
        }
        s_.SnapStep = *spacing;
        // Every view redraws because the snap spacing just changed.
        s_.Host().RedrawAllViews();
    }
    Unload();
}

void InputBoxDialog::Unload()
{
    // The closing work lives in OnUnload, which the form calls; this only asks the form to unload.
    if (loaded_) frame_.Form->unload();
}

void InputBoxDialog::OnUnload()
{
    if (!loaded_) return;
    // Cleared first, so a repeated unload returns at the check above, and a Show called from
    // inside Unloaded is not ignored.
    loaded_ = false;
    if (s_.BilgiMode == 2) {
        if (browser_) browser_->setEnabled(true);
    } else {
        SetOwnerEnabled(services_, true);
    }
    statusBar1_->setCaption("");
    browser_ = nullptr;
    entered_ = nullptr;
    // Raised last, after all state is cleared, so its handler sees a closed box that it may
    // reopen.
    if (Unloaded) Unloaded();
}

}  // namespace kiv3d
