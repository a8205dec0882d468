// Kiv1's small dialogs: LOADFILE, the open-file dialog (places, folders, ".KV1" files, the chosen name and
// the new-folder button); BILGI, the one-line input box for the save name, the snap spacing and a new
// folder's name; and ENDKONT, the exit confirmation. What their OKs do is plain code
// (plane_model_file_dialogs.h); these windows show it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/dialog_frame.h"
#include "controls/exit_confirmation.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/text_box.h"
#include "platform/textfile/folder_browsing.h"

namespace kiv1 {

// What the dialogs need of the main window.
struct PlaneDialogServices {
    platform::Form* Owner = nullptr;               // the main window
    std::function<void()> ModelRead;               // after a model was read: fit, redraw, overview, data input
    std::function<void()> SnapSpacingChanged;      // after the snap spacing changed: redraw the model view
    std::function<void(int command)> ReleaseCommand;  // the dialog's command button is released on its close
};

class PlaneInputBox {
public:
    static constexpr int WidthTwips = 421 * 15, HeightTwips = 79 * 15, MaxLength = 20;

    PlaneInputBox(PlaneProgramState& s, PlaneDialogServices services);
    ~PlaneInputBox();
    PlaneInputBox(const PlaneInputBox&) = delete;
    PlaneInputBox& operator=(const PlaneInputBox&) = delete;

    // Mode 0: the save name, the line showing FileName; disables the main window.
    void ShowSaveName();
    // Mode 1: the snap spacing, the line showing SnapStep; the main window stays enabled.
    void ShowSnapSpacing();
    // Mode 2: a new folder in `base`; disables `browser` while open; `made` gets a folder that was made.
    void ShowNewFolder(platform::Form& browser, const std::filesystem::path& base,
                       std::function<void(const std::filesystem::path&)> made);

    // The title bar's OK: a refused line keeps the box open with the reason in its status line.
    void Ok();
    void Unload();
    bool Loaded() const { return loaded_; }

    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::TextBox& Text1() { return *text1_; }
    platform::Label& StatusBar1() { return *statusBar1_; }

private:
    void Load(int leftTwips, int topTwips, const std::string& turkish, const std::string& english);
    void OnUnload();

    PlaneProgramState& s_;
    PlaneDialogServices services_;
    controls::DialogFrame frame_;
    std::unique_ptr<platform::TextBox> text1_;
    std::unique_ptr<platform::Label> statusBar1_;
    platform::Form* browser_ = nullptr;
    std::filesystem::path base_;
    std::function<void(const std::filesystem::path&)> made_;
    bool loaded_ = false;
    bool filling_ = false;
};

class PlaneOpenFileDialog {
public:
    static constexpr int WidthTwips = 358 * 15, HeightTwips = 261 * 15;

    PlaneOpenFileDialog(PlaneProgramState& s, PlaneDialogServices services, PlaneInputBox& folderBox);
    ~PlaneOpenFileDialog();
    PlaneOpenFileDialog(const PlaneOpenFileDialog&) = delete;
    PlaneOpenFileDialog& operator=(const PlaneOpenFileDialog&) = delete;

    // Opens on the model folder (made when missing) with the chosen name empty; disables the main window.
    void Show();
    // The title bar's OK: reads the chosen file; a file that cannot be read keeps the dialog open and the
    // model as it was (the reason is shown as a message).
    void Ok();
    void Unload();
    bool Loaded() const { return loaded_; }

    // Shows the files of a folder (the folder list moves there).
    void ShowFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }

    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::ComboBox& Drive1() { return *drive1_; }
    platform::ListBox& Dir1() { return *dir1_; }
    platform::ListBox& File1() { return *file1_; }
    controls::Button& Button1() { return *button1_; }
    platform::Label& ChosenName() { return *label_; }

private:
    void OnUnload();
    void NewFolderClick();

    PlaneProgramState& s_;
    PlaneDialogServices services_;
    PlaneInputBox& folderBox_;
    controls::DialogFrame frame_;
    std::unique_ptr<platform::ComboBox> drive1_;
    std::unique_ptr<platform::ListBox> dir1_, file1_;
    std::unique_ptr<controls::Button> button1_;
    std::unique_ptr<platform::Label> label_;
    std::vector<std::filesystem::path> places_;
    std::vector<platform::textfile::FolderLine> folderLines_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    bool filling_ = false;
};

class PlaneExitConfirmation {
public:
    static constexpr int WidthTwips = controls::ExitConfirmation::WidthTwips;
    static constexpr int HeightTwips = controls::ExitConfirmation::HeightTwips;

    PlaneExitConfirmation(PlaneProgramState& s, platform::Form* owner, std::function<void()> endProgram);

    // Shown at the main window's top right corner; disables the main window while open.
    void Show() { dialog_.Show(s_.LanguageFlag != 0); }
    // Ends the program.
    void Ok() { dialog_.Ok(); }
    // The close button: back to the program.
    void Unload() { dialog_.Unload(); }
    bool Loaded() const { return dialog_.Loaded(); }
    platform::Form& Form() { return dialog_.Form(); }
    controls::KivForm& TitleBar() { return dialog_.TitleBar(); }

private:
    PlaneProgramState& s_;
    controls::ExitConfirmation dialog_;
};

}  // namespace kiv1
