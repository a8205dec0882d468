#include "apps/kiv3d/kiv3d_program.h"

#include "spaceframe/print/print_file_viewer.h"
#include "spaceframe/ui/selection_filter_dialog.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv3d {

Kiv3DProgram::Kiv3DProgram(std::filesystem::path executableFolder) : views_(s_, a_)
{
    // The 3D pane takes its copy of these actions when the main window makes it, so every one is set here,
    // before the window; each asks for what it needs when a pick comes, by which time all of it exists.
    actions3d_.ShowMemberResults = [this](std::int32_t element) {
        if (window_) window_->ShowMemberResults(element);
    };
    // A member picked in the 3D view in data input opens its page.
    actions3d_.OpenMemberPage = [this](std::int32_t member) {
        if (!dialogs_) return;
        s_.CurrentRecord = member;
        dialogs_->Page().ShowMemberSheet();
    };
    actions3d_.Launch = [this](const std::string& program, const std::vector<std::string>& arguments) {
        return PictureLauncher ? PictureLauncher(program, arguments) : LaunchDetached(program, arguments);
    };
    // The plan and section panes come from the 2D views, the 3D pane from the 3D view.
    const ViewPaneFactory planAndSection = views_.Factory();
    const ViewPaneFactory panes = [this, planAndSection](ViewWindow view,
                                                         platform::Window& clientArea) -> std::unique_ptr<ViewPane> {
        if (view == ViewWindow::View3D) {
            auto pane = MakeView3DPane(s_, &a_, clientArea, actions3d_);
            view3d_ = pane.get();
            return pane;
        }
        return planAndSection(view, clientArea);
    };
    window_ = std::make_unique<KivMain>(s_, a_, std::move(executableFolder), MainWindowDialogs{}, panes);
    // The program may end before the event loop runs (a failed start-up): the code is kept for then.
    window_->EndProgram = [this](int code) {
        ended_ = code;
        if (OnEnd) OnEnd(code);
    };
    dialogs_ = std::make_unique<MainWindowDialogSet>(s_, a_, *window_, [this] { window_->EndProgram(0); });
    // A closing page hands its record to the views' pick state: the member the member-drawing key's two
    // clicks give new ends to, and the member under the pointer after the member page.
    dialogs_->Page().onHandOver = [this](const DataPageHandOver& handOver) {
        CursorPickState& pick = views_.Interaction().Pick();
        if (handOver.MemberHovered) pick.HoverKind = 1;
        pick.ActiveJoint = handOver.ActiveJoint;
    };
    // The plan and section show the model as the closed page left it.
    dialogs_->Page().onClosed = [this] { views_.RedrawPlanAndSection(); };

    // Printing: the print buttons, the report's drawing through the section view, the print-viewer button
    // enabled after a file run, and results taken as current after a run or the results switch.
    print_ = std::make_unique<PrintCommand>(s_, a_, printSession_);
    printSession_.Drawing = &reportDrawing_;
    printSession_.FileRunDone = [this] { window_->SetCommandButtonEnabled(28, true); };
    window_->ResultsCurrent = [this] { NoteAnalysisSucceeded(printSession_, s_); };

    // The plan and section views' tool lists open the data pages, the selection filter and the results.
    ViewWindowActions& viewActions = views_.Interaction().Actions;
    viewActions.ShowSheet = [this](int kind) { dialogs_->Page().ShowSheetOfKind(kind); };
    viewActions.ShowSelectedMembersSheet = [this] { dialogs_->Page().ShowSelectedMembersSheet(); };
    viewActions.ShowSelectedJointsSheet = [this] { dialogs_->Page().ShowSelectedJointsSheet(); };
    viewActions.ShowSelectionFilter = [this] {
        SelectionFilterDialog filter(s_, &window_->Form());
        filter.ShowModal();
    };
    viewActions.ShowMemberLoads = [this] { dialogs_->ApplySelectedMemberLoads(); };
    viewActions.ShowMemberResults = [this](int element) { window_->ShowMemberResults(element); };
    window_->SelectionToolsHidden = [this] { views_.Interaction().HideToolFrames(); };

    MainWindowDialogs launchers = dialogs_->Launchers();
    launchers.OpenPrintDialog = [this] { print_->Open(window_->Services()); };
    launchers.OpenPrintFileViewer = [this] { OpenPrintFileViewer(s_, viewerLaunchers_); };
    window_->SetDialogs(launchers);
}

Kiv3DProgram::~Kiv3DProgram()
{
    print_.reset();
    dialogs_.reset();
    window_.reset();
    a_.Files.CloseAll();
}

void Kiv3DProgram::Show() { window_->Show(); }

}  // namespace kiv3d
