// Kiv3D: the space-frame program. Shows the main window, whose first activation runs the start-up, and
// runs the event loop until the program ends.
#include <optional>

#include "platform/qt/application.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_folder.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/main_window_dialog_set.h"
#include "spaceframe/views/plan_section_views.h"

int main()
{
    platform::ensureApplication();
    kiv3d::ProgramState s;
    kiv3d::AnalysisState a;
    kiv3d::PlanSectionViews views(s, a);
    kiv3d::KivMain window(s, a, kiv3d::ExecutableFolder(), {}, views.Factory());
    // The program may be ended before the event loop runs (a failed start-up): the code is kept for then.
    std::optional<int> ended;
    window.EndProgram = [&ended](int code) {
        ended = code;
        platform::quitApplication(code);
    };
    kiv3d::MainWindowDialogSet dialogs(s, a, window, [&window] { window.EndProgram(0); });
    window.SetDialogs(dialogs.Launchers());
    window.Show();
    const int code = ended ? *ended : platform::runEventLoop();
    a.Files.CloseAll();
    return code;
}
