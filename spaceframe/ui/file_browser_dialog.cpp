/*
 * The browser's window: the constructor builds and places its controls and routes each event into
 * the functions of file_browser.h, and the status line shows what they return. Show must come
 * first, since CheckOverwrite, NewFolderClicked and Ok do nothing until loaded_ is set. Show fills
 * the kind and place lists with filling_ set, then enters the model folder. Each change of kind,
 * folder, file or typed text refreshes the file list and the overwrite notice. Ok hands the kind,
 * the file list's folder, the box text and givenName_ to ApplyFileBrowserOk, and the unload
 * handler enables the owner again and raises Unloaded.
 */
#include "spaceframe/ui/file_browser_dialog.h"

#include <system_error>

#include "platform/qt/colour.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace fs = std::filesystem;
namespace {

// The name box's background while it has focus in save mode.
constexpr platform::Colour kWhite = 0xFFFFFF;

// The new-folder button's picture: a yellow folder with a plus sign.
platform::Picture NewFolderPicture()
{
    // The background is the colour given to the button as its mask colour, so pixels left in it
    // are masked.
    auto picture = std::make_shared<platform::Surface>(16, 16, 0xFF00FF);
    const platform::Colour outline = 0x006080, fill = 0x40D0F0, plus = 0x008000;
    picture->fillRect({1, 4, 13, 15}, fill);
    picture->fillRect({1, 3, 7, 4}, fill);
    picture->frameRect({1, 4, 14, 15}, outline);
    picture->drawLine(1, 3, 7, 3, outline);
    picture->fillRect({9, 8, 16, 10}, plus);
    picture->fillRect({11, 6, 13, 12}, plus);
    return picture;
}

}  // namespace

FileBrowserDialog::FileBrowserDialog(ProgramState& s, AnalysisState& a, MainWindowServices services)
    : s_(s), a_(a), services_(std::move(services))
{
    // Show replaces this title with the one for the mode.
    frame_ = MakeDialogFrame(kWidthTwips, kHeightTwips, "KIV3D  DOSYASI  OKUMA", "READ KIV3D FILES");
    frame_.TitleBar->SetButtonOk(true);
    frame_.TitleBar->OkClick = [this] { Ok(); };
    platform::Form* form = frame_.Form.get();
    const int width = form->width(), height = form->height();
    // Three 6-pixel margins taken off and the rest halved: with a width of 360 the place and
    // folder lists are 171 wide, and the file list starts at 183 and is 171 wide, ending 6 pixels
    // from the edge.
    const int column = (width - 18) / 2;

    text1_ = std::make_unique<platform::TextBox>(form);
    text1_->setName("Text1");
    // 30 pixels are left at the right for the 26-pixel new-folder button.
    text1_->setGeometry(6, 26, width - 12 - 30, 22);
    text1_->setFieldBackColor(kNameBoxColour);
    text1_->onChange = [this] { CheckOverwrite(); };
    // In read mode the box is locked and focus moves on to the file list, so a name comes only
    // from a clicked file.
    text1_->onGotFocus = [this] {
        if (s_.FileBrowserMode == FileBrowserSaves)
            text1_->setFieldBackColor(kWhite);
        else
            file1_->setFocus();
    };
    text1_->onLostFocus = [this] { text1_->setFieldBackColor(kNameBoxColour); };

    button1_ = std::make_unique<controls::Button>(form);
    button1_->setName("Button1");
    platform::loadAsDesigned(*button1_);
    button1_->window().setGeometry(width - 6 - 26, 25, 26, 24);
    button1_->window().setToolTipText("yeni klasor");
    button1_->window().setTag("new directory");
    button1_->setCaption("");
    button1_->setMaskColor(0xFF00FF);
    button1_->setPicture(NewFolderPicture());
    button1_->onClick = [this] { NewFolderClicked(); };

    combo1_ = std::make_unique<platform::ComboBox>(form);
    combo1_->setName("Combo1");
    combo1_->setGeometry(6, 54, width - 12, 22);
    combo1_->onChoose = [this] {
        if (!filling_) KindChosen();
    };

    drive1_ = std::make_unique<platform::ComboBox>(form);
    drive1_->setName("Drive1");
    drive1_->setGeometry(6, 82, column, 22);
    drive1_->onChoose = [this] {
        if (!filling_) PlaceChosen();
    };

    dir1_ = std::make_unique<platform::ListBox>(form);
    dir1_->setName("Dir1");
    dir1_->setGeometry(6, 108, column, height - 108 - 26);
    dir1_->onChoose = [this] {
        if (!filling_) FolderHighlighted();
    };
    // The index is checked against folderLines_, since it is -1 when no line is highlighted.
    dir1_->onDoubleClick = [this] {
        const int line = dir1_->listIndex();
        if (line >= 0 && line < static_cast<int>(folderLines_.size()))
            EnterFolder(folderLines_[static_cast<std::size_t>(line)].Path);
    };

    file1_ = std::make_unique<platform::ListBox>(form);
    file1_->setName("File1");
    file1_->setGeometry(12 + column, 82, width - 18 - column, height - 82 - 26);
    file1_->onChoose = [this] {
        if (!filling_) FileClicked();
    };
    // Not guarded by filling_: it comes only from the user.
    file1_->onDoubleClick = [this] { FileDoubleClicked(); };

    statusBar1_ = std::make_unique<platform::Label>(form);
    statusBar1_->setName("StatusBar1");
    statusBar1_->setGeometry(0, height - 20, width, 20);

    form->onUnload = [this] { OnUnload(); };
}

FileBrowserDialog::~FileBrowserDialog()
{
    // The handler captures this; clearing it keeps a later unload of the form from reaching a
    // destroyed dialog.
    if (frame_.Form) frame_.Form->onUnload = nullptr;
}

FileKind FileBrowserDialog::Kind() const
{
    const int index = combo1_->listIndex();
    // The index follows the order of FileKindEntries; -1 (nothing chosen) and 0 give Kiv3d, and in
    // save mode only indices 0 and 1 exist.
    return index <= 0 ? FileKind::Kiv3d : static_cast<FileKind>(index);
}

void FileBrowserDialog::Show()
{
    if (loaded_) return;
    loaded_ = true;
    // Any mode other than save is treated as read.
    const int mode = s_.FileBrowserMode == FileBrowserSaves ? FileBrowserSaves : FileBrowserReads;
    LoadDialogFrame(s_, frame_);
    frame_.Form->setOwner(services_.Owner);
    DisableOwnerOf(*frame_.Form, services_.Owner);

    filling_ = true;
    combo1_->clear();
    for (const std::string& entry : FileKindEntries(s_, mode)) combo1_->addItem(entry);
    combo1_->setListIndex(0);
    places_ = BrowserPlaces(s_);
    drive1_->clear();
    for (const BrowserPlace& place : places_) drive1_->addItem(place.Text);
    drive1_->setListIndex(0);
    filling_ = false;
    // Called once by hand after filling, to set the kind title and the notice; on a first Show
    // fileFolder_ is empty, so EnterFolder fills the file list.
    KindChosen();

    EnterFolder(EnsureModelFolder(s_));

    // The load title replaces the kind title KindChosen just set.
    SetDialogTitle(frame_, FileBrowserLoadTitle(s_, mode));
    if (mode == FileBrowserSaves) {
        // The model's own name is recorded as given, so an unchanged box saves that name's file.
        givenName_ = s_.FileName;
        text1_->setLocked(false);
        text1_->setText(s_.FileName);
    } else {
        givenName_.clear();
        text1_->setLocked(true);
        text1_->setText("");
    }
    statusBar1_->setCaption("");
    CheckOverwrite();
    frame_.Form->show();
}

void FileBrowserDialog::KindChosen()
{
    SetDialogTitle(frame_, FileBrowserKindTitle(s_, s_.FileBrowserMode, Kind()));
    if (!fileFolder_.empty()) ShowFileList(fileFolder_);
    CheckOverwrite();
}

void FileBrowserDialog::PlaceChosen()
{
    const int index = drive1_->listIndex();
    if (index < 0 || index >= static_cast<int>(places_.size())) return;
    const fs::path& place = places_[static_cast<std::size_t>(index)].Path;
    std::error_code ec;
    // A place that is not a folder (a home folder that is missing, say) only sets the status line;
    // the lists stay as they were.
    if (!fs::is_directory(place, ec)) {
        statusBar1_->setCaption(PickLanguageText(s_, place.string() + " acilamiyor.", place.string() + " cannot be opened."));
        return;
    }
    EnterFolder(place);
}

void FileBrowserDialog::EnterFolder(const fs::path& folder)
{
    // One spelling for every folder: "/a/b/../c" becomes "/a/c".
    currentFolder_ = fs::absolute(folder).lexically_normal();
    folderLines_ = FolderListLines(currentFolder_);
    filling_ = true;
    dir1_->clear();
    for (const FolderLine& line : folderLines_) dir1_->addItem(line.Text);
    dir1_->setListIndex(CurrentFolderLine(folderLines_));
    filling_ = false;
    ShowFileList(currentFolder_);
    CheckOverwrite();
}

fs::path FileBrowserDialog::HighlightedFolder() const
{
    const int line = dir1_->listIndex();
    if (line >= 0 && line < static_cast<int>(folderLines_.size())) return folderLines_[static_cast<std::size_t>(line)].Path;
    return fileFolder_;
}

void FileBrowserDialog::FolderHighlighted()
{
    // A single click lists only the highlighted folder's files; the folder list moves only on a
    // double-click, so fileFolder_ can differ from currentFolder_.
    ShowFileList(HighlightedFolder());
    CheckOverwrite();
}

void FileBrowserDialog::ShowFileList(const fs::path& folder)
{
    fileFolder_ = folder;
    filling_ = true;
    file1_->clear();
    for (const std::string& name : ListFilesOfKind(folder, Kind())) file1_->addItem(name);
    filling_ = false;
}

void FileBrowserDialog::FileClicked()
{
    const int index = file1_->listIndex();
    if (index < 0) return;
    // The file's own name, blanks and all, which stands for the file clicked while the box shows it: OK opens
    // or saves that file, whatever its name ends in ("A.KV3.KV3" shows "A.KV3").
    givenName_ = ListedModelNameOf(file1_->list(index));
    text1_->setText(givenName_);
    CheckOverwrite();
}

void FileBrowserDialog::FileDoubleClicked()
{
    FileClicked();
    // In save mode a double-click only fills the name, so the overwrite notice can be read before
    // OK.
    if (s_.FileBrowserMode != FileBrowserSaves) Ok();
}

void FileBrowserDialog::CheckOverwrite()
{
    // Events before Show or after the unload leave the status line alone.
    if (!loaded_) return;
    statusBar1_->setCaption(OverwriteNotice(s_, s_.FileBrowserMode, Kind(), fileFolder_, text1_->text(), givenName_));
}

void FileBrowserDialog::NewFolderClicked()
{
    if (!loaded_) return;
    if (!folderBox_) {
        MainWindowServices boxServices = services_;
        // Made once and reused for later new folders.
        folderBox_ = std::make_unique<InputBoxDialog>(s_, boxServices);
    }
    // The folder is made in the highlighted folder, and the browser then enters the folder made.
    folderBox_->ShowNewFolder(*frame_.Form, HighlightedFolder(), [this](const fs::path& made) { EnterFolder(made); });
}

void FileBrowserDialog::Ok()
{
    if (!loaded_) return;
    FileBrowserRequest request;
    request.Mode = s_.FileBrowserMode == FileBrowserSaves ? FileBrowserSaves : FileBrowserReads;
    request.Kind = Kind();
    // The file list's folder, not currentFolder_, is where the file is read or saved.
    request.Folder = fileFolder_;
    request.TypedName = text1_->text();
    request.GivenName = givenName_;
    const FileBrowserOkResult result = ApplyFileBrowserOk(s_, a_, request);
    // No name: nothing changes and the status line keeps its text.
    if (result.Result == FileBrowserOkResult::Outcome::NothingToDo) return;
    if (result.Result == FileBrowserOkResult::Outcome::Refused) {
        statusBar1_->setCaption(result.StatusText);
        return;
    }
    // The model was saved, read or imported: result windows close and data input is entered,
    // matching ResultsMode 0 set by ApplyFileBrowserOk.
    if (services_.UnloadResultWindows) services_.UnloadResultWindows();
    if (services_.EnterDataInput) services_.EnterDataInput();
    if (request.Mode == FileBrowserSaves) s_.Host().RedrawAllViews();
    Unload();
}

void FileBrowserDialog::Unload()
{
    // Only asks the form to unload, so this and the close button both reach OnUnload through the
    // form's handler.
    if (loaded_) frame_.Form->unload();
}

void FileBrowserDialog::OnUnload()
{
    // A second unload finds loaded_ cleared and does nothing.
    if (!loaded_) return;
    loaded_ = false;
    if (folderBox_) folderBox_->Unload();
    SetOwnerEnabled(services_, true);
    s_.Host().SetCommandButtonPressed(1, false);
    s_.Host().SetCommandButtonPressed(2, false);
    // Raised last, after the owner is enabled and the buttons are released.
    if (Unloaded) Unloaded();
}

}  // namespace kiv3d
