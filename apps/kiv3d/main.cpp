// Kiv3D: the space-frame program. Shows the main window, whose first activation runs the start-up, and
// runs the event loop until the program ends.
#include <optional>

#include "platform/qt/application.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_folder.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/print/print_dialog.h"
#include "spaceframe/print/print_file_viewer.h"
#include "spaceframe/print/print_session.h"
#include "spaceframe/print/section_report_drawing.h"
#include "spaceframe/ui/main_window_dialog_set.h"
#include "spaceframe/views/plan_section_views.h"
#include "spaceframe/views/view3d/view3d_window.h"

int main()
{
    platform::ensureApplication();
    kiv3d::ProgramState s;
    kiv3d::AnalysisState a;
    kiv3d::PlanSectionViews views(s, a);
    // The plan and section panes come from the 2D views, the 3D pane from the 3D view. A pick in the 3D
    // view asks the main window, which exists by the time anyone can pick.
    kiv3d::KivMain* mainWindow = nullptr;
    kiv3d::View3DActions actions3d;
    actions3d.ShowMemberResults = [&mainWindow](std::int32_t element) {
        if (mainWindow) mainWindow->ShowMemberResults(element);
    };
    const kiv3d::ViewPaneFactory planAndSection = views.Factory();
    const kiv3d::ViewPaneFactory panes = [&](kiv3d::ViewWindow view,
                                             platform::Window& clientArea) -> std::unique_ptr<kiv3d::ViewPane> {
        if (view == kiv3d::ViewWindow::View3D) return kiv3d::MakeView3DPane(s, &a, clientArea, actions3d);
        return planAndSection(view, clientArea);
    };
    kiv3d::KivMain window(s, a, kiv3d::ExecutableFolder(), {}, panes);
    mainWindow = &window;
    // The program may be ended before the event loop runs (a failed start-up): the code is kept for then.
    std::optional<int> ended;
    window.EndProgram = [&ended](int code) {
        ended = code;
        platform::quitApplication(code);
    };
    kiv3d::MainWindowDialogSet dialogs(s, a, window, [&window] { window.EndProgram(0); });
    kiv3d::MainWindowDialogs launchers = dialogs.Launchers();
    kiv3d::PrintSession printSession;
    kiv3d::PrintCommand print(s, a, printSession);
    kiv3d::SectionReportDrawing reportDrawing(views);
    printSession.Drawing = &reportDrawing;
    launchers.OpenPrintDialog = [&] { print.Open(window.Services()); };
    launchers.OpenPrintFileViewer = [&s] { kiv3d::OpenPrintFileViewer(s); };
    window.SetDialogs(launchers);
    window.ResultsCurrent = [&] { kiv3d::NoteAnalysisSucceeded(printSession, s); };
    printSession.FileRunDone = [&window] { window.SetCommandButtonEnabled(28, true); };
    actions3d.OpenMemberPage = [&](std::int32_t member) {
        s.CurrentRecord = member;
        dialogs.Page().ShowMemberSheet();
    };
    window.Show();
    const int code = ended ? *ended : platform::runEventLoop();
    a.Files.CloseAll();
    return code;
}
