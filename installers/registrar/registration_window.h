#pragma once
// The control registration window: twelve picture check boxes in a caption frame, select-all and
// select-none buttons, and the button that runs the registration of each ticked entry.

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/schk.h"
#include "installers/registrar/registration.h"
#include "platform/qt/window.h"

#include <array>
#include <functional>
#include <memory>

namespace installers::registrar {

// Closing the window ends a running pass: its wait stops and the running command is ended. The window keeps
// `onUnload` for itself; its host hears the close through `Closed`.
class RegistrationWindow : public platform::Form {
public:
    RegistrationWindow(std::filesystem::path installFolder, const platform::textfile::RegistryStore& settings);

    std::function<void()> Closed;
    // Hears, when the window was closed during a pass, each line its report would have shown: the steps done (their
    // exit codes, what runs on), then the one the close cut short, naming what that ended (the program writes them
    // to its standard error: no window is left to show them).
    std::function<void(const std::string& line)> EndedOnClose;

    controls::Schk& Box(int index) { return *boxes_[index]; }
    controls::Button& SelectButton(int index) { return *selectButtons_[index]; }
    controls::Button& InstallButton() { return install_; }
    controls::ButFrm& Frame() { return frame_; }

    // Runs one step per ticked box in index order, each in the install folder and waited for while events
    // run; the results are shown in one message at the end. A close of the window ends the pass without a
    // message, the running command with what it started; the steps done and what was ended are named to
    // EndedOnClose.
    // With the install folder missing or the settings unreadable, a message says so and nothing runs.
    void RegisterSelected();

private:
    bool closed_ = false;
    std::filesystem::path installFolder_;
    const platform::textfile::RegistryStore& settings_;
    std::array<std::string, kEntryCount> fileNames_;
    controls::ButFrm frame_;
    std::array<std::unique_ptr<controls::Schk>, kEntryCount> boxes_;
    std::array<std::unique_ptr<controls::Button>, 2> selectButtons_;
    controls::Button install_;
};

}  // namespace installers::registrar
