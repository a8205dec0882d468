// The dialogs the main window opens: the file browser, the snap-spacing input box, the exit confirmation, the
// structure generator and the data clean-up, each made when it is shown; and the data-entry page, made once. A dialog that has unloaded is
// freed when the next one of its kind is made (its windows may still be on the call stack when it reports
// the unload), or with the set.
#pragma once

#include <functional>
#include <memory>

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/data_cleanup_dialog.h"
#include "spaceframe/ui/data_entry_page.h"
#include "spaceframe/ui/exit_confirm_dialog.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "spaceframe/ui/general_data_form.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "spaceframe/ui/structure_generator_dialog.h"

namespace kiv3d {

class MainWindowDialogSet {
public:
    // `endProgram` is what the exit confirmation's OK does.
    MainWindowDialogSet(ProgramState& s, AnalysisState& a, KivMain& window, std::function<void()> endProgram);
    MainWindowDialogSet(const MainWindowDialogSet&) = delete;
    MainWindowDialogSet& operator=(const MainWindowDialogSet&) = delete;

    // The launchers to give the main window (they refer to this set, which must outlive the window's use).
    MainWindowDialogs Launchers();

    // The dialog last shown of each kind, or null; for tests.
    FileBrowserDialog* FileBrowser() { return fileBrowser_.get(); }
    InputBoxDialog* SnapSpacingBox() { return inputBox_.get(); }
    ExitConfirmDialog* ExitConfirmation() { return exitConfirm_.get(); }
    StructureGeneratorDialog* StructureGenerator() { return generator_.get(); }
    DataCleanupDialog* DataCleanup() { return cleanup_.get(); }
    DataEntryPage& Page() { return *page_; }
    GeneralDataForm* GeneralData() { return generalData_.get(); }
    MemberLoadsEditor* MemberLoads() { return memberLoads_.get(); }

    // The member-load editor, modal: for member `member` (the member page's add-load key) or, with member 0,
    // for the pending list of the selected members. Left and top in twips.
    void ShowMemberLoadsEditor(std::int32_t member, int leftTwips, int topTwips);
    // The editor on an empty pending list for the selected members; after its OK the loads go to every
    // selected member (replacing or adding, as chosen in it) and the views are redrawn.
    void ApplySelectedMemberLoads();

private:
    void ShowFileBrowser();
    void ShowSnapSpacingBox();
    void ShowExitConfirmation();
    void ShowStructureGenerator();
    void ShowDataCleanup();
    void ShowGeneralData();

    ProgramState& s_;
    AnalysisState& a_;
    KivMain& window_;
    std::function<void()> endProgram_;
    std::unique_ptr<FileBrowserDialog> fileBrowser_;
    std::unique_ptr<InputBoxDialog> inputBox_;
    std::unique_ptr<ExitConfirmDialog> exitConfirm_;
    std::unique_ptr<StructureGeneratorDialog> generator_;
    std::unique_ptr<DataCleanupDialog> cleanup_;
    std::unique_ptr<DataEntryPage> page_;
    std::unique_ptr<GeneralDataForm> generalData_;
    std::unique_ptr<MemberLoadsEditor> memberLoads_;
};

}  // namespace kiv3d
