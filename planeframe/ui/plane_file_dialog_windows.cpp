/*
 * Implements three dialogs that share the program state: an input box for the save name, the snap
 * spacing or a new folder name; an open-file dialog that lists places, folders and .KV1 files; and
 * the exit confirmation. The input box reads s_.InputDialogMode, set by whichever Show call opened
 * it, to choose its captions, its refusal wording and which Apply routine Ok calls. The open-file
 * dialog borrows the same input box to name a new folder and disables itself while that box is
 * open. In both classes loaded_ makes a second Show a no-op, and OnUnload re-enables the window
 * that was disabled and releases the command button.
 */
#include "planeframe/ui/plane_file_dialog_windows.h"

#include <algorithm>
#include <cstdlib>

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/ui/plane_model_file_dialogs.h"
#include "platform/text/message_quote.h"
#include "platform/text/number_routines.h"
#include "platform/text/too_long_text.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
using platform::textfile::CurrentFolderLine;
using platform::textfile::FolderListLines;
using platform::textfile::ListFilesWithExtension;

constexpr platform::Colour kDarkBlue = 0x800000;
constexpr platform::Colour kLightBlue = 0xFFE0C0;
constexpr platform::Colour kLightGreen = 0xC0FFC0;
constexpr platform::Colour kPaleOrange = 0xC0E0FF;

// Where the new-folder box stands (twips, on the screen).
constexpr int FolderBoxLeftTwips = 1000, FolderBoxTopTwips = 1030;
using controls::DialogLeftTwips;
using controls::DialogTopTwips;

// Load of a dialog: placed at left, top (twips), the title bar across its top edge, the chosen language.
void LoadFrame(const PlaneProgramState& s, controls::DialogFrame& frame, int leftTwips = DialogLeftTwips,
               int topTwips = DialogTopTwips)
{
    controls::LoadDialogFrame(s.LanguageFlag != 0, frame, leftTwips, topTwips);
}

// Bold Tahoma at 8.25 points by default; the input line, the file label and the exit confirmation
// all use it.
platform::Font Bold(double size = 8.25)
{
    platform::Font font;
    font.name = "Tahoma";
    font.bold = true;
    font.size = size;
    return font;
}

}  // namespace

// ---- BILGI ----

PlaneInputBox::PlaneInputBox(PlaneProgramState& s, PlaneDialogServices services) : s_(s), services_(std::move(services))
{
    // The captions are left empty here because Load sets them for each mode.
    frame_ = controls::MakeDialogFrame(WidthTwips, HeightTwips, "", "");
    frame_.Form->setName("BILGI");
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };
    text1_ = std::make_unique<platform::TextBox>(frame_.Form.get());
    text1_->setName("Text1");
    text1_->setGeometry(11, 35, 393, 19);
    text1_->setMaxLength(MaxLength);
    // What the user typed or pasted is refused whole, never cut to its first 20 characters (a name cut short
    // would save over another model).
    text1_->onTooLong = [this](const std::string& refused) {
        // Modes 0 and 1 name the file and the snap spacing; any other mode, such as 2, names the
        // folder.
        const std::string where = s_.InputDialogMode == 0   ? PickLanguageText(s_, "Dosya ismi", "File name")
                                  : s_.InputDialogMode == 1 ? PickLanguageText(s_, "Snap araligi", "Snap spacing")
                                                            : PickLanguageText(s_, "Klasor ismi", "Folder name");
        const std::string message =
            platform::text::TooLongTextRefusal(s_.LanguageFlag != 0, where, refused, text1_->maxLength());
        // The status bar gets the short line; the full refusal goes to the main window only when
        // one is set.
        statusBar1_->setCaption(platform::text::TooLongTextLine(s_.LanguageFlag != 0, where, text1_->maxLength()));
        if (s_.MainWindow) s_.MainWindow->showMessage(message);
    };
    text1_->setForeColor(kDarkBlue);
    text1_->setFont(Bold());
    text1_->onChange = [this] {
        // The loaded_ test keeps the notice from showing while the box is closed; in snap and
        // folder modes the status bar is left alone.
        if (s_.InputDialogMode == 0 && loaded_) statusBar1_->setCaption(SaveNameNotice(s_, text1_->text()));
    };
    statusBar1_ = std::make_unique<platform::Label>(frame_.Form.get());
    statusBar1_->setName("StatusBar1");
    // Spans the full width of the form in an 18-pixel strip along its bottom edge.
    statusBar1_->setGeometry(0, frame_.Form->height() - 18, frame_.Form->width(), 18);
    frame_.Form->onUnload = [this] { OnUnload(); };
}

PlaneInputBox::~PlaneInputBox()
{
    // The unload hook is cleared so the form can no longer call OnUnload on this object once it is
    // being destroyed.
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void PlaneInputBox::Load(int leftTwips, int topTwips, const std::string& turkish, const std::string& english)
{
    frame_.Form->setCaption(turkish);
    frame_.Form->setTag(english);
    frame_.TitleBar->SetCaption(turkish);
    frame_.TitleBar->window().setTag(english);
    // The Turkish caption goes into the caption and the English one into the tag, and LoadFrame
    // chooses between them using the language flag.
    LoadFrame(s_, frame_, leftTwips, topTwips);
    frame_.Form->setOwner(services_.Owner);
    frame_.Form->setEnabled(true);
    // In each of its uses the box takes the keyboard when it opens, so that the line is typed without a
    // click (also over the open-file dialog, which it disables), and gives it back when it closes.
    frame_.Form->setTakesFocusWhenShown(true);
    // From here on every Show call returns at once until OnUnload clears the flag.
    loaded_ = true;
}

void PlaneInputBox::ShowSaveName()
{
    if (loaded_) return;
    s_.InputDialogMode = 0;
    browser_ = nullptr;
    Load(DialogLeftTwips, DialogTopTwips, "KIV1 SAKLAMA DOSYA ADI VERIN", "KIV1 FILE NAME");
    // Only the save-name mode disables the owner here; OnUnload re-enables it on close for modes 0
    // and 1 alike.
    controls::DisableOwnerOf(*frame_.Form, services_.Owner);
    // The name offered is the model's whole name: a model opened from a file of a longer name than the box
    // types is offered whole (cut to 20 characters, the save would write another model's file), and the box
    // takes names as long as it while it is open.
    text1_->setMaxLength(std::max(MaxLength, static_cast<int>(platform::text::CharacterCount(s_.FileName))));
    text1_->setText(s_.FileName);
    statusBar1_->setCaption(SaveNameNotice(s_, s_.FileName));
    frame_.Form->show();
    text1_->setFocus();
}

void PlaneInputBox::ShowSnapSpacing()
{
    if (loaded_) return;
    s_.InputDialogMode = 1;
    browser_ = nullptr;
    Load(DialogLeftTwips, DialogTopTwips, "SNAP ARALIGI (m)", "SNAP SPACE   (m)");
    // Resets the limit that an earlier save-name opening may have raised.
    text1_->setMaxLength(MaxLength);
    text1_->setText(platform::text::NumberText(s_.SnapStep));
    statusBar1_->setCaption("");
    frame_.Form->show();
    text1_->setFocus();
}

void PlaneInputBox::ShowNewFolder(platform::Form& browser, const fs::path& base,
                                  std::function<void(const fs::path&)> made)
{
    if (loaded_) return;
    s_.InputDialogMode = 2;
    // The browser is remembered so that OnUnload re-enables it rather than the main window.
    browser_ = &browser;
    base_ = base;
    made_ = std::move(made);
    browser.setEnabled(false);
    Load(FolderBoxLeftTwips, FolderBoxTopTwips, "YENI KLASOR ISMI GIRIN", "INPUT NEW DIRECTORY NAME");
    text1_->setMaxLength(MaxLength);
    // The owner that Load set is replaced by the browser, so the box stands over the open-file
    // dialog.
    frame_.Form->setOwner(&browser);
    frame_.Form->setEnabled(true);
    text1_->setText("");
    statusBar1_->setCaption(base.string() + PickLanguageText(s_, "/Yeni Klasor", "/New Directory"));
    frame_.Form->show();
    text1_->setFocus();
}

void PlaneInputBox::Ok()
{
    if (!loaded_) return;
    const std::string line = text1_->text();
    PlaneDialogResult result;
    fs::path made;
    switch (s_.InputDialogMode) {
    // In mode 2, ApplyNewFolder fills made with the folder it created; in the other modes made
    // stays empty.
    case 0: result = ApplySaveName(s_, line); break;
    case 1: result = ApplySnapSpacing(s_, line); break;
    default: result = ApplyNewFolder(s_, base_, line, made); break;
    }
    using Outcome = PlaneDialogResult::Outcome;
    // NothingToDo leaves the box open and shows nothing.
    if (result.Result == Outcome::NothingToDo) return;
    if (result.Result == Outcome::Refused) {
        statusBar1_->setCaption(result.Message);
        // A refused save name shows only in the status bar, where the onChange notice already
        // speaks; other refusals also reach the main window.
        if (s_.InputDialogMode != 0 && s_.MainWindow) s_.MainWindow->showMessage(result.Message);
        return;
    }
    // The snap change is announced while the box is still loaded, before the unload.
    if (s_.InputDialogMode == 1 && services_.SnapSpacingChanged) services_.SnapSpacingChanged();
    // The callback is copied before the unload so that what runs afterwards does not depend on
    // made_ staying the same through OnUnload.
    const auto made_callback = made_;
    frame_.Form->unload();
    // The callback runs only after a folder was made, so the open-file dialog then shows the new
    // folder.
    if (!made.empty() && made_callback) made_callback(made);
}

void PlaneInputBox::Unload()
{
    if (loaded_) frame_.Form->unload();
}

void PlaneInputBox::OnUnload()
{
    if (!loaded_) return;
    loaded_ = false;
    // Mode 2 disabled the browser, not the owner, so the browser is the window to re-enable.
    if (s_.InputDialogMode == 2) {
        if (browser_) browser_->setEnabled(true);
    } else if (services_.Owner) {
        services_.Owner->setEnabled(true);
    }
    statusBar1_->setCaption("");
    // Each mode releases its own command number through ReleaseCommand; the folder mode releases
    // none.
    if (s_.InputDialogMode == 1 && services_.ReleaseCommand) services_.ReleaseCommand(8);
    if (s_.InputDialogMode == 0 && services_.ReleaseCommand) services_.ReleaseCommand(22);
    browser_ = nullptr;
}

// ---- LOADFILE ----

PlaneOpenFileDialog::PlaneOpenFileDialog(PlaneProgramState& s, PlaneDialogServices services, PlaneInputBox& folderBox)
    : s_(s), services_(std::move(services)), folderBox_(folderBox)
{
    frame_ = controls::MakeDialogFrame(WidthTwips, HeightTwips, "KIV1  DOSYASI  OKUMA", "READ KIV1 FILE      ");
    frame_.Form->setName("LOADFILE");
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };
    platform::Form& form = *frame_.Form;

    drive1_ = std::make_unique<platform::ComboBox>(&form);
    drive1_->setName("Drive1");
    drive1_->setGeometry(2, 32, 151, 21);
    // While filling_ is set, choices made by the code itself during a refill are ignored instead
    // of navigating.
    drive1_->onChoose = [this] {
        const int index = drive1_->listIndex();
        if (!filling_ && index >= 0 && index < static_cast<int>(places_.size())) ShowFolder(places_[static_cast<std::size_t>(index)]);
    };
    dir1_ = std::make_unique<platform::ListBox>(&form);
    dir1_->setName("Dir1");
    dir1_->setGeometry(2, 55, 175, 186);
    dir1_->setBackColor(kLightBlue);
    // A click shows the folder's files; a double click enters it.
    dir1_->onChoose = [this] {
        const int line = dir1_->listIndex();
        // A single click only refills the file list from that folder line; the folder list itself
        // stays as it is.
        if (filling_ || line < 0 || line >= static_cast<int>(folderLines_.size())) return;
        filling_ = true;
        file1_->clear();
        for (const std::string& name : ListFilesWithExtension(folderLines_[static_cast<std::size_t>(line)].Path, ".KV1"))
            file1_->addItem(name);
        filling_ = false;
    };
    dir1_->onDoubleClick = [this] {
        const int line = dir1_->listIndex();
        // A double click enters the folder, which rebuilds both lists around it.
        if (line >= 0 && line < static_cast<int>(folderLines_.size())) ShowFolder(folderLines_[static_cast<std::size_t>(line)].Path);
    };
    file1_ = std::make_unique<platform::ListBox>(&form);
    file1_->setName("File1");
    file1_->setGeometry(179, 32, 177, 227);
    file1_->setBackColor(kLightGreen);
    file1_->onChoose = [this] {
        // The label holds the chosen file name, and Ok reads its caption.
        if (!filling_ && file1_->listIndex() >= 0) label_->setCaption(file1_->list(file1_->listIndex()));
    };
    file1_->onDoubleClick = [this] {
        if (file1_->listIndex() < 0) return;
        label_->setCaption(file1_->list(file1_->listIndex()));
        // A double click chooses the file and opens it in one step.
        Ok();
    };
    button1_ = std::make_unique<controls::Button>(&form);
    button1_->setName("Button1");
    button1_->initProperties();
    button1_->setStyle(6);
    button1_->setCaption("+");
    // Turkish tooltip with the English text in the tag, following the same pattern as the dialog
    // captions.
    button1_->window().setToolTipText("yeni klasor");
    button1_->window().setTag("new directory");
    button1_->window().setGeometry(155, 32, 22, 21);
    button1_->onClick = [this] { NewFolderClick(); };
    label_ = std::make_unique<platform::Label>(&form);
    label_->setName("Label");
    label_->setGeometry(3, 242, 173, 17);
    label_->setAlignment(2);
    label_->setFont(Bold());
    label_->setTransparent(false);
    label_->setLabelBackColor(kPaleOrange);
    label_->setToolTipText("son proje");
    label_->setTag("");
    frame_.Form->onUnload = [this] { OnUnload(); };
}

PlaneOpenFileDialog::~PlaneOpenFileDialog()
{
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

void PlaneOpenFileDialog::Show()
{
    if (loaded_) return;
    // Set before the lists are filled so that a repeated Show during loading returns early.
    loaded_ = true;
    LoadFrame(s_, frame_);
    label_->setToolTipText(PickLanguageText(s_, "son proje", "last project"));
    frame_.Form->setOwner(services_.Owner);
    controls::DisableOwnerOf(*frame_.Form, services_.Owner);
    label_->setCaption("");
    // Linux has no drives: the list offers the model folder, the home folder and the root.
    const fs::path modelFolder = EnsurePlaneModelFolder(s_);
    places_.clear();
    // Places are compared after normalisation, so repeats are dropped; for example, with HOME set
    // to "/" the list holds only the model folder and "/".
    for (const fs::path& place : {modelFolder, fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/"), fs::path("/")}) {
        bool known = false;
        for (const fs::path& p : places_) known = known || p == place.lexically_normal();
        if (!known) places_.push_back(place.lexically_normal());
    }
    filling_ = true;
    drive1_->clear();
    for (const fs::path& place : places_) drive1_->addItem(place.string());
    // Entry 0 is always the model folder, because it is added first and cannot be a repeat.
    drive1_->setListIndex(0);
    filling_ = false;
    ShowFolder(modelFolder);
    frame_.Form->show();
}

void PlaneOpenFileDialog::ShowFolder(const fs::path& folder)
{
    // The folder is made absolute and normal so that the folder lines and the places compare on
    // the same form.
    folder_ = fs::absolute(folder).lexically_normal();
    folderLines_ = FolderListLines(folder_);
    // filling_ keeps the setListIndex and addItem calls below from firing the onChoose handlers.
    filling_ = true;
    dir1_->clear();
    for (const auto& line : folderLines_) dir1_->addItem(line.Text);
    dir1_->setListIndex(CurrentFolderLine(folderLines_));
    file1_->clear();
    for (const std::string& name : ListFilesWithExtension(folder_, ".KV1")) file1_->addItem(name);
    filling_ = false;
}

void PlaneOpenFileDialog::Ok()
{
    if (!loaded_) return;
    // The files shown are those of the folder line chosen (a click on a folder shows its files).
    fs::path folder = folder_;
    const int line = dir1_->listIndex();
    if (line >= 0 && line < static_cast<int>(folderLines_.size())) folder = folderLines_[static_cast<std::size_t>(line)].Path;
    const PlaneDialogResult result = ApplyOpenFile(s_, folder, label_->caption());
    // Any outcome other than Done leaves the dialog open on the same lists.
    if (result.Result != PlaneDialogResult::Outcome::Done) return;
    frame_.Form->unload();
    // ModelRead runs after the unload, when the owner has been re-enabled.
    if (services_.ModelRead) services_.ModelRead();
}

void PlaneOpenFileDialog::Unload()
{
    if (loaded_) frame_.Form->unload();
}

void PlaneOpenFileDialog::OnUnload()
{
    if (!loaded_) return;
    loaded_ = false;
    // Closing this dialog also closes a new-folder box that is open over it.
    folderBox_.Unload();
    if (services_.Owner) services_.Owner->setEnabled(true);
    if (services_.ReleaseCommand) services_.ReleaseCommand(21);
}

void PlaneOpenFileDialog::NewFolderClick()
{
    // The new folder goes under the chosen folder line, or under the displayed folder when no line
    // is chosen.
    fs::path base = folder_;
    const int line = dir1_->listIndex();
    if (line >= 0 && line < static_cast<int>(folderLines_.size())) base = folderLines_[static_cast<std::size_t>(line)].Path;
    folderBox_.ShowNewFolder(*frame_.Form, base, [this](const fs::path& made) { ShowFolder(made); });
}

// ---- ENDKONT ----

PlaneExitConfirmation::PlaneExitConfirmation(PlaneProgramState& s, platform::Form* owner, std::function<void()> endProgram)
    : s_(s), dialog_(owner, {"ENDKONT", "KIV1 programı sonu", "end of KIV1 program", "KIV1 programı sonu, saklamadan çıkmayınız.",
                       "end of KIV1 program, don't exit without saving.", Bold()},
                     std::move(endProgram), nullptr)
{
}

}  // namespace kiv1
