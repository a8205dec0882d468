/*
 * Builds and owns the main window's dialogs, and hands the window launcher functions that capture
 * this set. Most launchers do nothing while a dialog of the same kind is still loaded; otherwise
 * they replace the previous instance with a fresh one. The structure generator and the data
 * clean-up are made anew on every call and shown modally. The data-entry page is made once, in the
 * constructor, and its add-loads request opens the member-load editor. ApplySelectedMemberLoads
 * resets the pending-load state in ProgramState, opens the editor, and applies the loads only if
 * the editor accepted them.
 */
#include "spaceframe/ui/main_window_dialog_set.h"

#include <algorithm>

#include "spaceframe/model/member_load_apply.h"

namespace kiv3d {

MainWindowDialogSet::MainWindowDialogSet(ProgramState& s, AnalysisState& a, KivMain& window,
                                         std::function<void()> endProgram)
    : s_(s), a_(a), window_(window), endProgram_(std::move(endProgram)),
      page_(std::make_unique<DataEntryPage>(s, a, window.Services()))
{
    // The page is owned by this set, so the captured pointer lives as long as the page does.
    // CurrentRecord is read when the page fires, not when the callback is built.
    page_->onAddLoads = [this](int left, int top) { ShowMemberLoadsEditor(s_.CurrentRecord, left, top); };
}

MainWindowDialogs MainWindowDialogSet::Launchers()
{
    MainWindowDialogs d;
    d.ShowFileBrowser = [this] { ShowFileBrowser(); };
    d.ShowSnapSpacingBox = [this] { ShowSnapSpacingBox(); };
    d.ShowExitConfirmation = [this] { ShowExitConfirmation(); };
    d.ShowStructureGenerator = [this] { ShowStructureGenerator(); };
    d.ShowDataCleanup = [this] { ShowDataCleanup(); };
    d.ShowGeneralData = [this] { ShowGeneralData(); };
    d.ApplySelectedMemberLoads = [this] { ApplySelectedMemberLoads(); };
    // Sheets go straight to the page, which exists for the set's whole life, so this launcher has
    // no loaded check.
    d.ShowSheet = [this](int kind) { page_->ShowSheetOfKind(kind); };
    return d;
}

void MainWindowDialogSet::ShowFileBrowser()
{
    // One browser at a time: the main window is disabled while it is open.
    if (fileBrowser_ && fileBrowser_->Loaded()) return;
    // Reassigning frees the previous browser only now, after it has already unloaded.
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
    // There is no loaded check here: the modal call returns only after the dialog has closed.
    generator_ = std::make_unique<StructureGeneratorDialog>(s_, &window_.Form());
    generator_->ShowModal();
}

void MainWindowDialogSet::ShowDataCleanup()
{
    cleanup_ = std::make_unique<DataCleanupDialog>(s_, &window_.Form());
    cleanup_->ShowModal();
}

void MainWindowDialogSet::ShowGeneralData()
{
    // One form at a time: the main window is disabled while it is open.
    if (generalData_ && generalData_->Loaded()) return;
    generalData_ = std::make_unique<GeneralDataForm>(s_, window_.Services());
    generalData_->Show();
}

void MainWindowDialogSet::ShowMemberLoadsEditor(std::int32_t member, int leftTwips, int topTwips)
{
    // Both the page's add-loads request and ApplySelectedMemberLoads come here; a request made
    // while an editor is loaded is dropped.
    if (memberLoads_ && memberLoads_->Loaded()) return;
    memberLoads_ = std::make_unique<MemberLoadsEditor>(s_, &window_.Form());
    memberLoads_->ShowModal(member, leftTwips, topTwips);
}

void MainWindowDialogSet::ApplySelectedMemberLoads()
{
    // Record 0 selects the pending-list mode, and MemberLoadsAccepted stays 0 unless the editor
    // accepts.
    s_.CurrentRecord = 0;
    s_.MemberLoadsAccepted = 0;
    s_.MemberLoadEditMode = 0;
    std::fill(s_.PendingMemberLoads.begin(), s_.PendingMemberLoads.end(), MemberLoadRecord{});
    // The editor is modal, so the accepted flag can be checked once this call returns. If an
    // editor was already loaded, the call returns at once, the flag stays 0 and nothing is
    // applied.
    ShowMemberLoadsEditor(0, 1000, 2000);
    if (s_.MemberLoadsAccepted == 0) return;
    // The views are redrawn only when applying reports a change.
    if (ApplyPendingMemberLoads(s_)) s_.Host().RedrawAllViews();
}

}  // namespace kiv3d
