/*
 * Shows a modal dialog whose check-box list offers the data clean-up options, one row per entry of
 * kOptionTexts, each ticked from DataCleanupPresets each time Load runs. ShowModal calls Load
 * before showing, so every opening starts from fresh presets. OK hands the ticks to
 * RunDataCleanup, redraws every view and unloads the form. Unloading, whether after OK or any
 * other close, releases the toolbar button kCommandButton.
 */
#include "spaceframe/ui/data_cleanup_dialog.h"

#include <array>

#include "platform/qt/geometry.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

// The list's place on the dialog, in twips (below the title bar).
constexpr int kListLeft = 60, kListTop = 420;

// One row's caption in both languages; Load lets PickLanguageText choose between them by the
// program's language setting.
struct OptionText {
    const char* turkish;
    const char* english;
};

// The rows of the list, option 1 first.
constexpr std::array<OptionText, kDataCleanupOptionCount> kOptionTexts{{
    {"MUKERRER NOKTALARIN SILINMESI", "DELETE REPEATED JOINT"},
    {"MUKERRER ELEMANLARIN SILINMESI", "DELETE REPEATED MEMBER"},
    {"MUKERRER AYNI ISIMLI ELEMANLARIN SILINMESI", "DELETE REPEATED SAME NAME MEMBER"},
    {"TUM ELEMAN YUKLERININ SILINMESI", "DELETE ALL MEMBER LOADS"},
    {"TUM NOKTA YUKLERININ SILINMESI", "DELETE ALL JOINT LOADS"},
    {"TUM ELEMAN ISIMLERININ KONTROL EDILEREK DUZENLENMESI", "EDITING ALL MEMBER NAME"},
}};

}  // namespace

DataCleanupDialog::DataCleanupDialog(ProgramState& s, platform::Form* owner)
    : s_(s), frame_(MakeDialogFrame(kWidthTwips, kHeightTwips, "YAPI DATA DUZENLEME", "STRUCTURAL DATA ARRANGEMENT"))
{
    if (owner) frame_.Form->setOwner(owner);
    frame_.TitleBar->SetButtonOk(true);
    // The handler captures this; the destructor clears it, so no click after destruction reaches
    // the dialog.
    frame_.TitleBar->OkClick = [this] { OnOk(); };
    listView1_ = std::make_unique<platform::ListView>(frame_.Form.get());
    listView1_->setName("ListView1");
    const int left = platform::twipsToPixels(kListLeft), top = platform::twipsToPixels(kListTop);
    // The list fills the form below its top, and the left margin is reused as the right and bottom
    // margin.
    listView1_->setGeometry(left, top, frame_.Form->width() - 2 * left, frame_.Form->height() - top - left);
    frame_.Form->onUnload = [this] { OnUnload(); };
}

DataCleanupDialog::~DataCleanupDialog()
{
    // Both handlers capture this, so they are dropped before the members go, and no event raised
    // while the frame is torn down runs them.
    frame_.TitleBar->OkClick = nullptr;
    frame_.Form->onUnload = nullptr;
}

void DataCleanupDialog::Load()
{
    LoadDialogFrame(s_, frame_);
    // Cleared first so that a second Load does not append a second set of rows.
    listView1_->clear();
    listView1_->setFullRowSelect(true);
    listView1_->setCheckBoxes(true);
    listView1_->addColumn(PickLanguageText(s_, "Data Kontrol opsiyonu", "Data Check option"), listView1_->width() - 5);
    // presets[i] belongs to row i of kOptionTexts, the same index that Ticks later reads back.
    const DataCleanupTicks presets = DataCleanupPresets(s_);
    for (std::size_t row = 0; row < kOptionTexts.size(); ++row) {
        listView1_->addRow({PickLanguageText(s_, kOptionTexts[row].turkish, kOptionTexts[row].english)});
        listView1_->setRowChecked(static_cast<int>(row), presets[row]);
    }
}

void DataCleanupDialog::ShowModal()
{
    Load();
    frame_.Form->showModal();
}

DataCleanupTicks DataCleanupDialog::Ticks() const
{
    DataCleanupTicks ticks{};
    // The check state is read by row index, so ticks[0] is the first option, matching the order
    // RunDataCleanup receives.
    for (std::size_t row = 0; row < ticks.size(); ++row) ticks[row] = listView1_->rowChecked(static_cast<int>(row));
    return ticks;
}

void DataCleanupDialog::OnOk()
{
    // Clean-up runs before the redraw so the views show the cleaned model; the unload that follows
    // triggers OnUnload.
    RunDataCleanup(s_, Ticks());
    s_.Host().RedrawAllViews();
    frame_.Form->unload();
}

void DataCleanupDialog::OnUnload()
{
    // Reached on every unload, with or without OK, so the toolbar button never stays pressed after
    // the dialog goes.
    s_.Host().SetCommandButtonPressed(kCommandButton, false);
}

}  // namespace kiv3d
