// Kiv3D's program as one object: the program and analysis states, the plan and section views, the 3D
// view's pane, the main window and its dialogs, the print session and its dialog, wired together as the running program uses them. The
// executable only adds the event loop; tests drive the same object.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/print/print_dialog.h"
#include "spaceframe/print/print_file_viewer.h"
#include "spaceframe/print/print_session.h"
#include "spaceframe/print/section_report_drawing.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/main_window_dialog_set.h"
#include "spaceframe/views/plan_section_views.h"
#include "spaceframe/views/view3d/bitmap_export.h"
#include "spaceframe/views/view3d/view3d_window.h"

namespace kiv3d {

class Kiv3DProgram {
public:
    // `executableFolder` is where the start-up looks for the program's folder.
    explicit Kiv3DProgram(std::filesystem::path executableFolder);
    ~Kiv3DProgram();
    Kiv3DProgram(const Kiv3DProgram&) = delete;
    Kiv3DProgram& operator=(const Kiv3DProgram&) = delete;

    // Shows the main window; its first activation runs the start-up.
    void Show();
    // Called when the program ends (after a failed start-up or the exit confirmation's OK), with the code.
    std::function<void(int exitCode)> OnEnd;
    // The code the program ended with, once it has ended (it may end before any event loop runs).
    std::optional<int> EndCode() const { return ended_; }

    ProgramState& State() { return s_; }
    AnalysisState& Analysis() { return a_; }
    PlanSectionViews& Views() { return views_; }
    KivMain& Window() { return *window_; }
    MainWindowDialogSet& Dialogs() { return *dialogs_; }
    PrintSession& Printing() { return printSession_; }
    PrintCommand& Print() { return *print_; }
    // The 3D view's pane once the main window made it, or null.
    View3DWindow* View3D() { return view3d_; }
    // How the print-viewer button starts the viewer or opens the file (tests put watchers in).
    platform::print::ViewerLaunchers& PrintViewerLaunchers() { return viewerLaunchers_; }
    // How the 3D view's bitmap export starts the program that opens its picture; empty: a detached process
    // (tests put a watcher in).
    ProgramLauncher PictureLauncher;

private:
    ProgramState s_;
    AnalysisState a_;
    PlanSectionViews views_;
    PrintSession printSession_;
    SectionReportDrawing reportDrawing_{views_};
    View3DActions actions3d_;
    View3DWindow* view3d_ = nullptr;  // owned by the main window
    std::unique_ptr<KivMain> window_;
    std::unique_ptr<MainWindowDialogSet> dialogs_;
    std::unique_ptr<PrintCommand> print_;
    platform::print::ViewerLaunchers viewerLaunchers_ = platform::print::DefaultViewerLaunchers();
    std::optional<int> ended_;
};

}  // namespace kiv3d
