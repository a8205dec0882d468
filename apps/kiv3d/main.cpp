// Kiv3D: the space-frame program. Shows the main window, whose first activation runs the start-up, and
// runs the event loop until the program ends.
#include "platform/qt/application.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_folder.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/main_window.h"

int main()
{
    platform::ensureApplication();
    kiv3d::ProgramState s;
    kiv3d::AnalysisState a;
    kiv3d::KivMain window(s, a, kiv3d::ExecutableFolder());
    kiv3d::MainWindowDialogs dialogs;
    // Until the exit confirmation is part of the program, the close button ends it.
    dialogs.ShowExitConfirmation = [&window] {
        if (window.EndProgram) window.EndProgram(0);
    };
    window.SetDialogs(dialogs);
    window.Show();
    const int code = platform::runEventLoop();
    a.Files.CloseAll();
    return code;
}
