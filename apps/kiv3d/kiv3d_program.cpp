#include "apps/kiv3d/kiv3d_program.h"

#include <utility>

namespace kiv3d {

Kiv3DProgram::Kiv3DProgram(std::filesystem::path executableFolder) : views_(s_, a_)
{
    // A pick in the 3D view asks the main window, which exists by the time anyone can pick.
    actions3d_.ShowMemberResults = [this](std::int32_t element) {
        if (window_) window_->ShowMemberResults(element);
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
    window_->SetDialogs(dialogs_->Launchers());
}

Kiv3DProgram::~Kiv3DProgram()
{
    dialogs_.reset();
    window_.reset();
    a_.Files.CloseAll();
}

void Kiv3DProgram::Show() { window_->Show(); }

}  // namespace kiv3d
