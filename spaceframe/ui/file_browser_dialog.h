// LOADFILE, the file browser through which a model is read, imported or saved: places (Linux has no drives),
// folders, the files of the chosen kind, the name box and the overwrite notice. The logic lives in
// file_browser.h; this window passes its events there and shows the result.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/text_box.h"
#include "spaceframe/ui/dialog_frame.h"
#include "spaceframe/ui/file_browser.h"
#include "spaceframe/ui/input_box_dialog.h"

namespace kiv3d {

class FileBrowserDialog {
public:
    static constexpr int kWidthTwips = 5370, kHeightTwips = 4500;
    static constexpr platform::Colour kNameBoxColour = 0xC0E0FF;  // light orange, 0xBBGGRR

    FileBrowserDialog(ProgramState& s, AnalysisState& a, MainWindowServices services);
    ~FileBrowserDialog();
    FileBrowserDialog(const FileBrowserDialog&) = delete;
    FileBrowserDialog& operator=(const FileBrowserDialog&) = delete;

    // Loads the browser for s.FileBrowserMode (0 read, 1 save) in ProgramFolder + "/KIV1" (made when
    // missing) and shows it without blocking, owned by the main window, which it disables.
    void Show();
    // The title bar's OK.
    void Ok();
    // Closes the browser as its close button does.
    void Unload();
    bool Loaded() const { return loaded_; }

    // Raised at the end of the unload. The dialog's windows are still on the call stack: free the dialog
    // later, not inside this call.
    std::function<void()> Unloaded;

    // The folder the folder list stands in, and the folder whose files the file list shows.
    const std::filesystem::path& CurrentFolder() const { return currentFolder_; }
    const std::filesystem::path& FileListFolder() const { return fileFolder_; }
    // Moves the folder list and the file list into `folder`.
    void EnterFolder(const std::filesystem::path& folder);
    // The folder the new-folder box makes its folder in: the highlighted one, else the file list's.
    std::filesystem::path HighlightedFolder() const;
    const std::vector<FolderLine>& FolderLines() const { return folderLines_; }
    const std::vector<BrowserPlace>& Places() const { return places_; }

    // Parts, for tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::ComboBox& Drive1() { return *drive1_; }
    platform::ListBox& Dir1() { return *dir1_; }
    platform::ListBox& File1() { return *file1_; }
    controls::Button& Button1() { return *button1_; }
    platform::ComboBox& Combo1() { return *combo1_; }
    platform::TextBox& Text1() { return *text1_; }
    platform::Label& StatusBar1() { return *statusBar1_; }
    // The new-folder input box, once the new-folder button has been used.
    InputBoxDialog* FolderBox() { return folderBox_.get(); }

private:
    void OnUnload();
    void KindChosen();
    void PlaceChosen();
    void FolderHighlighted();
    void FileClicked();
    void FileDoubleClicked();
    void NewFolderClicked();
    void ShowFileList(const std::filesystem::path& folder);
    void CheckOverwrite();
    FileKind Kind() const;

    ProgramState& s_;
    AnalysisState& a_;
    MainWindowServices services_;
    DialogFrame frame_;
    std::unique_ptr<platform::ComboBox> drive1_;
    std::unique_ptr<platform::ListBox> dir1_;
    std::unique_ptr<platform::ListBox> file1_;
    std::unique_ptr<controls::Button> button1_;
    std::unique_ptr<platform::ComboBox> combo1_;
    std::unique_ptr<platform::TextBox> text1_;
    std::unique_ptr<platform::Label> statusBar1_;
    std::unique_ptr<InputBoxDialog> folderBox_;

    std::vector<BrowserPlace> places_;
    std::vector<FolderLine> folderLines_;
    std::filesystem::path currentFolder_;
    std::filesystem::path fileFolder_;
    // The name the browser put into the name box for a file: the model's own name offered by a save, or the
    // name of the file clicked. While the box shows it, it stands for that file, whatever it ends in.
    std::string givenName_;
    bool loaded_ = false;
    bool filling_ = false;  // lists being filled from code: their choose events are not the user's
};

}  // namespace kiv3d
