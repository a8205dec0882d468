// The exit confirmation both programs show on their main window's close button: a small dialog with one
// wrapped line of warning, placed on the main window's top right corner. Its OK unloads it and ends the
// program; its close button returns to the program with the main window enabled again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/dialog_frame.h"
#include "platform/qt/label.h"

namespace controls {

struct ExitConfirmationTexts {
    std::string FormName;  // the form's name; may be empty
    // The form's caption, by which a window manager lists the dialog (its title bar shows none).
    std::string Caption;
    std::string EnglishCaption;
    std::string Warning;   // the line in Turkish
    std::string EnglishWarning;
    platform::Font WarningFont;
};

class ExitConfirmation {
public:
    static constexpr int WidthTwips = 2730, HeightTwips = 1035;

    // `end` runs after the OK has unloaded the dialog; `returned` after the close button has (the main window
    // enabled again). The dialog's windows are still on the call stack during `returned`.
    ExitConfirmation(platform::Form* owner, const ExitConfirmationTexts& texts, std::function<void()> end,
                     std::function<void()> returned);
    ~ExitConfirmation();
    ExitConfirmation(const ExitConfirmation&) = delete;
    ExitConfirmation& operator=(const ExitConfirmation&) = delete;

    // Shows the dialog without blocking, in English or Turkish, and disables the main window.
    void Show(bool english);
    void Ok();
    void Unload();
    bool Loaded() const { return loaded_; }

    platform::Form& Form() { return *frame_.Form; }
    KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::Label& Label1() { return *label1_; }

private:
    void OnUnload();

    platform::Form* owner_;
    std::function<void()> end_;
    std::function<void()> returned_;
    DialogFrame frame_;
    std::unique_ptr<platform::Label> label1_;
    bool loaded_ = false;
    bool ending_ = false;
};

}  // namespace controls
