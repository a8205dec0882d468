#include "planeframe/model/plane_run_start_up.h"

#include <cmath>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_profile_library.h"
#include "planeframe/model/plane_read_options_file.h"
#include "planeframe/model/plane_read_working_dir.h"
#include "platform/textfile/file_in_folder.h"
#include "platform/textfile/program_folder.h"

namespace kiv1 {

namespace {

PlaneOutcome FailStartUp(PlaneProgramState& s, PlaneOutcome outcome)
{
    if (s.MainWindow) {
        s.MainWindow->showMessage(outcome.message);
        s.MainWindow->enable();
    }
    return outcome;
}

}  // namespace

std::filesystem::path PlaneProgramFolder(const PlaneStartUpEnvironment& env)
{
    return platform::textfile::FindProgramFolder(env.executableFolder, env.buildProgramFolder);
}

PlaneWindowLayout LayoutMainWindow(PlaneProgramState& s, const PlaneStartUpEnvironment& env)
{
    PlaneWindowLayout layout;
    s.PixelFactor = 15 / env.twipsPerPixelX;
    layout.canvasWidth = s.ScreenPixels[0] - layout.canvasLeft;
    layout.canvasHeight = s.ScreenPixels[1] - layout.canvasTop - 15;
    s.CanvasWidth = layout.canvasWidth - 5;
    s.CanvasHeight = layout.canvasHeight - 5;
    s.CodePageMode = env.ansiCodePage == 1256 ? 2 : 1;
    s.DataPagePlacement = {(layout.canvasLeft + 10) * env.twipsPerPixelX, (layout.canvasTop + 10) * env.twipsPerPixelY, 200, 200};
    layout.promptTop = layout.canvasHeight + layout.canvasTop + 2;
    layout.helpButtonLeft = s.ScreenPixels[0] - 200;
    s.ResultsPanelOpen = 0;
    s.LabelFontSize = 6;
    s.PendingCommand = 0;
    s.MemberDrawState = 0;
    if (s.MainWindow) s.MainWindow->layoutControls(layout);
    return layout;
}

PlaneOutcome PlaneRunStartUp(PlaneProgramState& s, const PlaneStartUpEnvironment& env)
{
    s.ProgramFolder = PlaneProgramFolder(env).string();
    PlaneReadWorkingDir(s);
    if (PlaneOutcome options = PlaneReadOptionsFile(s); !options) return FailStartUp(s, options);
    LayoutMainWindow(s, env);
    s.ResultsMode = 0;
    s.PiConstant = 4 * std::atan(1.0);
    s.SnapStep = 1;
    s.SnapOn = 0;
    s.GridOn = 1;
    s.PrintingDrawing = 0;

    PlaneOutcome library = PlaneLoadProfileLibrary(s);
    if (!library) return FailStartUp(s, library);
    if (!library.message.empty() && s.MainWindow) s.MainWindow->showMessage(library.message);

    s.ModelPath = (platform::textfile::FolderInFolder(s.ProgramFolder, "KIV1") / "TMP.PRN").string();
    if (s.MainWindow) s.MainWindow->showAndRefresh();
    PlaneNewModel(s);
    if (s.MainWindow) s.MainWindow->prepareOverview();
    return library;
}

}  // namespace kiv1
