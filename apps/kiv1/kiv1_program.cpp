#include "apps/kiv1/kiv1_program.h"

#include <utility>

#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/model/plane_run_start_up.h"
#include "planeframe/print/plane_print_file_viewer.h"
#include "platform/qt/geometry.h"

namespace kiv1 {

Kiv1Program::Kiv1Program(std::filesystem::path executableFolder, const PlaneMainWindow::Environment& environment)
    : executableFolder_(std::move(executableFolder)), s_(std::make_unique<PlaneProgramState>())
{
    window_ = std::make_unique<PlaneMainWindow>(*s_, environment);
    window_->EndProgram = [this](int code) { End(code); };

    PlaneDialogServices services;
    services.Owner = &window_->Form();
    services.ModelRead = [this] {
        if (s_->ResultsMode != 0)
            window_->Commands().ReturnToDataInput();
        else
            window_->Commands().FitAndRedraw();
        UpdateOverviewThumbnail(*s_, *window_);
    };
    services.SnapSpacingChanged = [this] { DrawModelView(*s_, *window_); };
    services.ReleaseCommand = [this](int command) { window_->Commands().ReleaseCommand(command); };
    inputBox_ = std::make_unique<PlaneInputBox>(*s_, services);
    openFile_ = std::make_unique<PlaneOpenFileDialog>(*s_, services, *inputBox_);
    exit_ = std::make_unique<PlaneExitConfirmation>(*s_, &window_->Form(), [this] { End(0); });

    PlanePageServices pageServices;
    pageServices.Owner = &window_->Form();
    pageServices.RedrawModel = [this] { DrawModelView(*s_, *window_); };
    pageServices.PurgeUnusedJoints = [this] { PurgeUnusedJoints(*s_); };
    pageServices.PageClosed = [this](int kind) { window_->Commands().ReleaseCommand(kind); };
    pageServices.StartMemberDrawing = [this](int member) { window_->Mouse().StartMemberDrawing(member); };
    page_ = std::make_unique<PlaneDataEntryPage>(*s_, std::move(pageServices));
    window_->DataPageShown = [this] { return page_->Loaded() && page_->Form().visible(); };
    mainData_ = std::make_unique<PlaneMainDataForm>(*s_, &window_->Form(),
                                                    [this] { window_->Commands().ReleaseCommand(12); });

    // The report's drawing section is the main window's results view; a file run enables the viewer button.
    reportDrawing_ = std::make_unique<PlaneResultsReportDrawing>(*s_, *window_);
    printSession_.Drawing = reportDrawing_.get();
    printSession_.FileRunDone = [this] { window_->setCommandEnabled(28, true); };
    printCommand_ = std::make_unique<PlanePrintCommand>(*s_, printSession_, &window_->Form());
    resultPages_ = std::make_unique<PlaneResultPages>(*s_, printSession_.Stamp, &window_->Form());
    window_->HideResultWindows = [this] {
        if (resultPages_->Window()) resultPages_->Window()->hide();
    };
    window_->SetDialogs(Launchers());
}

Kiv1Program::~Kiv1Program()
{
    resultPages_.reset();
    printCommand_.reset();
    mainData_.reset();
    page_.reset();
    exit_.reset();
    openFile_.reset();
    inputBox_.reset();
    window_.reset();
}

PlaneMainWindowDialogs Kiv1Program::Launchers()
{
    PlaneMainWindowDialogs launchers;
    launchers.ShowOpenFileDialog = [this] { openFile_->Show(); };
    launchers.ShowSaveNameBox = [this] { inputBox_->ShowSaveName(); };
    launchers.ShowSnapSpacingBox = [this] { inputBox_->ShowSnapSpacing(); };
    launchers.ShowExitConfirmation = [this] { exit_->Show(); };
    launchers.ShowResultPages = [this](int element) { resultPages_->Show(element); };
    launchers.ShowPage = [this](int kind) { page_->ShowPage(kind, s_->CurrentRecord); };
    launchers.ShowMainData = [this] { mainData_->Show(); };
    launchers.AnalysisSucceeded = [this] { NotePlaneAnalysisSucceeded(printSession_, *s_); };
    launchers.OpenPrintDialog = [this] { printCommand_->Open(); };
    launchers.OpenPrintFileViewer = [this] { OpenPlanePrintFileViewer(*s_, viewerLaunchers_); };
    return launchers;
}

bool Kiv1Program::Start()
{
    PlaneStartUpEnvironment env;
    env.executableFolder = executableFolder_;
    env.twipsPerPixelX = platform::TwipsPerPixel;
    env.twipsPerPixelY = platform::TwipsPerPixel;
    if (!PlaneRunStartUp(*s_, env)) {
        End(1);
        return false;
    }
    return true;
}

void Kiv1Program::ComeForward() { window_->Form().comeForward(); }

void Kiv1Program::End(int code)
{
    if (ended_) return;
    ended_ = code;
    if (OnEnd) OnEnd(code);
}

}  // namespace kiv1
