#include "apps/kiv1/kiv1_program.h"

#include <utility>

#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/plane_run_start_up.h"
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
    resultPages_ = std::make_unique<MemberResultsPanel>(*s_, &window_->Form());
    window_->HideResultWindows = [this] { resultPages_->hide(); };
    window_->SetDialogs(Launchers());
}

Kiv1Program::~Kiv1Program()
{
    resultPages_.reset();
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
    launchers.ShowResultPages = [this](int element) { PlaneShowMemberResults(*resultPages_, element); };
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

void Kiv1Program::End(int code)
{
    if (ended_) return;
    ended_ = code;
    if (OnEnd) OnEnd(code);
}

}  // namespace kiv1
