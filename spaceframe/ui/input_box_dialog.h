// BILGI, the one-line input box: the snap spacing (from the main toolbar) and the name of a new folder (from
// the file browser).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

class InputBoxDialog {
public:
    static constexpr int kWidthTwips = 6315, kHeightTwips = 1185;
    static constexpr int kMaxLength = 20;

    InputBoxDialog(ProgramState& s, MainWindowServices services);
    ~InputBoxDialog();
    InputBoxDialog(const InputBoxDialog&) = delete;
    InputBoxDialog& operator=(const InputBoxDialog&) = delete;

    // BilgiMode 1: asks for the snap spacing at 900, 1300 twips, the line showing the spacing in force;
    // disables the main window while open.
    void ShowSnapSpacing();
    // BilgiMode 2: asks for a new folder's name at 1000, 1030 twips with an empty line, the status text
    // naming base + "/Yeni Klasor". Disables `browser` while open. When a folder is made, `entered` gets it.
    void ShowNewFolder(platform::Form& browser, const std::filesystem::path& base,
                       std::function<void(const std::filesystem::path&)> entered);

    // The title bar's OK: a refused line leaves the box open with a message; otherwise the box unloads.
    void Ok();
    // Closes the box as its close button does.
    void Unload();
    bool Loaded() const { return loaded_; }

    // Raised at the end of the unload. The dialog's windows are still on the call stack: free the dialog
    // later, not inside this call.
    std::function<void()> Unloaded;

    // Parts, for the windows that open it and tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::TextBox& Text1() { return *text1_; }
    platform::Label& StatusBar1() { return *statusBar1_; }

private:
    void Load(int leftTwips, int topTwips, const std::string& caption, const std::string& englishCaption);
    void OnUnload();

    ProgramState& s_;
    MainWindowServices services_;
    DialogFrame frame_;
    std::unique_ptr<platform::TextBox> text1_;
    std::unique_ptr<platform::Label> statusBar1_;
    platform::Form* browser_ = nullptr;
    std::filesystem::path base_;
    std::function<void(const std::filesystem::path&)> entered_;
    bool loaded_ = false;
};

}  // namespace kiv3d
