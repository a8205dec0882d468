// PROBILGI, the data-entry page: one profile, grouped profile, member or joint, or one set of values for all
// selected members or joints, typed into up to 20 rows beside a record list, a key panel with the keys and
// lists the focused row accepts, a section preview and the command keys (delete, previous, next, save the
// library, member drawing). What the rows show and what a store writes is in property_sheet.h; this window
// passes the events on and draws.
//
// The main window wires it in as its page launcher:
//   DataEntryPage page(state, analysis, services);
//   dialogs.ShowSheet = [&](int kind) { page.ShowSheetOfKind(kind); };
// and the views open ShowMemberSheet/ShowJointSheet for a picked record (CurrentRecord set first) and
// ShowSelectedMembersSheet/ShowSelectedJointsSheet for the selection.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/lab_back.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/list_view.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"
#include "spaceframe/ui/data_entry_page_state.h"
#include "spaceframe/ui/dialog_frame.h"
#include "spaceframe/ui/key_panel_keys.h"
#include "spaceframe/ui/property_sheet.h"
#include "spaceframe/ui/section_preview.h"

namespace kiv3d {

struct AnalysisState;
class RecordDeletionDialog;

class DataEntryPage : private ProfilePreviewPage {
public:
    static constexpr int kRowControls = 21;

    DataEntryPage(ProgramState& s, AnalysisState& analysis, MainWindowServices services);
    ~DataEntryPage() override;

    // The Show routines: lay the page out for CurrentRecord (or the selection) and show it, modeless,
    // with the main window disabled.
    void ShowProfileSheet();
    void ShowGroupProfileSheet();
    void ShowMemberSheet();
    void ShowJointSheet();
    void ShowSelectedMembersSheet();
    void ShowSelectedJointsSheet();
    // The toolbar's launcher: 10 profile, 11 grouped profile, 13 member, 15 joint.
    void ShowSheetOfKind(int kind);

    bool Loaded() const { return loaded_; }
    // Closes the page as its close box does: the page is stored first.
    void Close();
    // The command keys: 0 member drawing, 1 delete, 2 previous, 3 next, 4 save the library.
    void PressCommandKey(int key);

    // Parts, for the main window and tests.
    platform::Form& Form() { return *form_; }
    platform::TextBox& Row(int i) { return *tex_[static_cast<std::size_t>(i)]; }
    platform::Label& Caption(int i) { return *lab_[static_cast<std::size_t>(i)]; }
    platform::ListBox& RecordList() { return *listno_; }
    platform::ListView& Choices() { return *listView1_; }
    controls::Button& CommandKey(int k) { return *key_[static_cast<std::size_t>(k)]; }
    controls::Button& ApplyKey() { return *command1_; }
    platform::Window& KeyPanel() { return *keyPanel_; }
    platform::Window& Preview() { return *scr_; }
    // The pictures beside the rows: 0 the support or first-end hinge picture, 1 the second-end one; the icon
    // key each shows (empty while hidden).
    platform::Window& SheetPicture(int which) { return *sheetPictures_[static_cast<std::size_t>(which)]; }
    const std::string& SheetPictureIcon(int which) const { return sheetIcons_[static_cast<std::size_t>(which)]; }
    RecordDeletionDialog* DeletionDialog() { return deletion_.get(); }
    int SheetMode() const { return sheet_.Mode; }
    int FocusRow() const { return focusRow_; }
    int EditedLoadCase() const { return loadCase_; }
    const std::vector<PanelKey>& Keys() const { return keys_; }
    // The key panel's rectangle of key k (0-based), in the panel's pixels.
    platform::Rect KeyRect(int k) const;

    // Runs after the page has closed.
    std::function<void()> onClosed;
    // Hands the closing page's record to the views' pick state (before onClosed).
    std::function<void(const DataPageHandOver&)> onHandOver;
    // The member page's add-load key: opens the member-load editor for CurrentRecord at left, top (twips)
    // and returns when it has closed.
    std::function<void(int leftTwips, int topTwips)> onAddLoads;

private:
    // ProfilePreviewPage.
    int DataPageKind() const override;
    std::string ValueBoxText(int index) const override;
    void SetValueBoxText(int index, const std::string& text) override;

    void layOut(const PropertySheet& sheet);
    void fillRecordList(int mode);
    // The record list's width (pixels) at which every name of the mode's records shows whole.
    int recordListWidth(int mode);
    std::vector<std::string> typedTexts() const;
    void store();
    void showRecordOfKind(int kind);
    void focusRow(int row);
    void rowGotFocus(int row);
    void rowLostFocus(int row);
    void rowKeyDown(int row, platform::KeyEvent& e);
    void rowChanged(int row);
    void recordChosen();
    void choiceChosen();
    void drawKeyPanel();
    void drawKey(platform::Surface& surface, int k);
    void drawPreview();
    void placeSheetPictures();
    void showSheetPicture(int which, const std::string& icon);
    void keyPanelMouseMove(platform::MouseEvent& e);
    void keyPanelMouseDown(platform::MouseEvent& e);
    void closeOnRightButton(platform::MouseEvent& e);
    void onUnload();
    void openDeletion();

    ProgramState& s_;
    AnalysisState& analysis_;
    MainWindowServices services_;
    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<controls::LabBack> labBack_;
    std::array<std::unique_ptr<platform::Label>, kRowControls> lab_;
    platform::Font captionFont_;  // the captions' font, before one is made smaller to fit
    std::array<std::unique_ptr<platform::TextBox>, kRowControls> tex_;
    std::unique_ptr<platform::ListBox> listno_;
    // The widest record list name (pixels) of the mode and record count it was measured for.
    int widestName_ = 0, widestMode_ = 0, widestCount_ = -1;
    std::unique_ptr<platform::ListView> listView1_;
    std::unique_ptr<platform::Window> keyPanel_;
    std::unique_ptr<platform::Window> scr_;
    std::array<std::unique_ptr<platform::Window>, 2> sheetPictures_;
    std::array<std::string, 2> sheetIcons_;
    std::array<std::unique_ptr<controls::Button>, 6> key_;
    std::unique_ptr<controls::Button> command1_;
    std::unique_ptr<RecordDeletionDialog> deletion_;

    PropertySheet sheet_;
    std::vector<std::string> shown_;  // the row texts as last shown or stored
    bool loaded_ = false;
    bool fillingList_ = false;
    bool layingOut_ = false;
    bool applied_ = false;
    int focusRow_ = 0;
    int loadCase_ = 1;
    int hoverKey_ = -1;
    int pressedKey_ = -1;
    float previewWeight_ = 0;
    std::vector<PanelKey> keys_;
    std::vector<KeyBox> keyBoxes_;  // twips of the form; empty: the keys stand in the panel's grid
    ChoiceList choices_;
    int choiceSubject_ = 0;
};

}  // namespace kiv3d
