// Data, the clean-up dialog: six options in a list with check boxes (merge coincident joints, remove
// repeated members, delete all member or joint loads, correct member names). The first three open ticked
// when the model needs them; OK runs the ticked ones and redraws the views. Opened modally by the main
// window's "data check" command, whose toolbar button it releases when it closes.
#pragma once

#include <memory>

#include "platform/qt/list_view.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

class DataCleanupDialog {
public:
    // Inner size in twips.
    static constexpr int kWidthTwips = 6600, kHeightTwips = 2700;
    // The main window's toolbar button that opens the dialog.
    static constexpr int kCommandButton = 14;

    // `owner`: the main window, which the dialog stands over and is minimised and restored with.
    explicit DataCleanupDialog(ProgramState& s, platform::Form* owner = nullptr);
    ~DataCleanupDialog();
    DataCleanupDialog(const DataCleanupDialog&) = delete;
    DataCleanupDialog& operator=(const DataCleanupDialog&) = delete;

    // Places the dialog, puts it into the chosen language and fills the list with the options and their
    // presets.
    void Load();
    // Loads the dialog and shows it until it closes.
    void ShowModal();
    // The ticks of the list's rows.
    DataCleanupTicks Ticks() const;

    // Parts, for the main window and tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::ListView& ListView1() { return *listView1_; }

private:
    void OnOk();
    void OnUnload();

    ProgramState& s_;
    DialogFrame frame_;
    std::unique_ptr<platform::ListView> listView1_;
};

}  // namespace kiv3d
