#include "spaceframe/ui/main_window_dialog_set.h"

namespace kiv3d {

MainWindowDialogSet::MainWindowDialogSet(ProgramState& s, AnalysisState& a, KivMain& window,
                                         std::function<void()> endProgram)
    : s_(s), a_(a), window_(window), endProgram_(std::move(endProgram)),
      page_(std::make_unique<DataEntryPage>(s, a, window.Services()))
{
}

MainWindowDialogs MainWindowDialogSet::Launchers()
{
    MainWindowDialogs d;
    d.ShowFileBrowser = [this] { ShowFileBrowser(); };
    d.ShowSnapSpacingBox = [this] { ShowSnapSpacingBox(); };
    d.ShowExitConfirmation = [this] { ShowExitConfirmation(); };
    d.ShowStructureGenerator = [this] { ShowStructureGenerator(); };
    d.ShowDataCleanup = [this] { ShowDataCleanup(); };
    d.ShowSheet = [this](int kind) { page_->ShowSheetOfKind(kind); };
    return d;
}

void MainWindowDialogSet::ShowFileBrowser()
{
    // One browser at a time: the main window is disabled while it is open.
    if (fileBrowser_ && fileBrowser_->Loaded()) return;
    fileBrowser_ = std::make_unique<FileBrowserDialog>(s_, a_, window_.Services());
    fileBrowser_->Show();
}

void MainWindowDialogSet::ShowSnapSpacingBox()
{
    if (inputBox_ && inputBox_->Loaded()) return;
    inputBox_ = std::make_unique<InputBoxDialog>(s_, window_.Services());
    inputBox_->ShowSnapSpacing();
}

void MainWindowDialogSet::ShowExitConfirmation()
{
    if (exitConfirm_ && exitConfirm_->Loaded()) return;
    exitConfirm_ = std::make_unique<ExitConfirmDialog>(s_, window_.Services(), endProgram_, &a_);
    exitConfirm_->Show();
}

void MainWindowDialogSet::ShowStructureGenerator()
{
    generator_ = std::make_unique<StructureGeneratorDialog>(s_, &window_.Form());
    generator_->ShowModal();
}

void MainWindowDialogSet::ShowDataCleanup()
{
    cleanup_ = std::make_unique<DataCleanupDialog>(s_);
    cleanup_->ShowModal();
}

}  // namespace kiv3d
