// Kiv1's program as one object: the program state, the main window with its steering, the open-file
// dialog, the input box, the exit confirmation, the data-entry pages, the main-data form, the print session
// with its dialog and the result pages, wired together as the running program uses them. The executable adds the single-instance check and the event loop; tests drive the
// same object.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "planeframe/model/plane_program_state.h"
#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/print/plane_print_file_viewer.h"
#include "planeframe/print/plane_print_run.h"
#include "planeframe/print/plane_result_pages.h"
#include "planeframe/print/plane_results_report_drawing.h"
#include "planeframe/ui/plane_data_entry_page.h"
#include "planeframe/ui/plane_main_data_form.h"
#include "planeframe/ui/plane_file_dialog_windows.h"
#include "planeframe/ui/plane_main_window.h"

namespace kiv1 {

class Kiv1Program {
public:
    // `executableFolder` is where the start-up looks for the program folder; `environment` gives the
    // settings, the screen and its task bar (the desktop's by default).
    explicit Kiv1Program(std::filesystem::path executableFolder,
                         const PlaneMainWindow::Environment& environment = PlaneMainWindow::DesktopEnvironment());
    ~Kiv1Program();
    Kiv1Program(const Kiv1Program&) = delete;
    Kiv1Program& operator=(const Kiv1Program&) = delete;

    // Runs the start-up (it shows the main window with an empty model). False when it failed: the message
    // naming the file has been shown and the program has ended with code 1.
    bool Start();
    // Called when the program ends, with its code.
    std::function<void(int exitCode)> OnEnd;
    std::optional<int> EndCode() const { return ended_; }
    // What a later start of the program on this display asks of this copy: its main window comes forward,
    // with the dialog open over it.
    void ComeForward();

    // The launchers the window uses; the program fills in its own dialogs, the rest stay empty until set.
    PlaneMainWindowDialogs Launchers();
    void SetLaunchers(PlaneMainWindowDialogs launchers) { window_->SetDialogs(std::move(launchers)); }

    PlaneProgramState& State() { return *s_; }
    PlaneMainWindow& Window() { return *window_; }
    PlaneOpenFileDialog& OpenFileDialog() { return *openFile_; }
    PlaneInputBox& InputBox() { return *inputBox_; }
    PlaneExitConfirmation& ExitConfirmation() { return *exit_; }
    PlaneResultPages& ResultPages() { return *resultPages_; }
    PlaneDataEntryPage& Page() { return *page_; }
    PlaneMainDataForm& MainData() { return *mainData_; }
    PlanePrintSession& PrintSession() { return printSession_; }
    PlanePrintCommand& PrintCommand() { return *printCommand_; }
    // The print-file viewer's outside programs; tests put fakes here.
    platform::print::ViewerLaunchers& PrintViewerLaunchers() { return viewerLaunchers_; }

private:
    void End(int code);

    std::filesystem::path executableFolder_;
    std::unique_ptr<PlaneProgramState> s_;
    std::unique_ptr<PlaneMainWindow> window_;
    std::unique_ptr<PlaneInputBox> inputBox_;
    std::unique_ptr<PlaneOpenFileDialog> openFile_;
    std::unique_ptr<PlaneExitConfirmation> exit_;
    std::unique_ptr<PlaneDataEntryPage> page_;
    std::unique_ptr<PlaneMainDataForm> mainData_;
    PlanePrintSession printSession_;
    std::unique_ptr<PlaneResultsReportDrawing> reportDrawing_;
    std::unique_ptr<PlanePrintCommand> printCommand_;
    platform::print::ViewerLaunchers viewerLaunchers_ = platform::print::DefaultViewerLaunchers();
    std::unique_ptr<PlaneResultPages> resultPages_;
    std::optional<int> ended_;
};

}  // namespace kiv1
