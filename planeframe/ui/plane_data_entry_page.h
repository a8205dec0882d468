#pragma once
// Kiv1's data-entry page: one profile, group profile, member, member load type or joint, typed into
// rows beside the record list, a key panel with the keys the focused row accepts, a section preview
// or sketch, and the page keys (member drawing, delete, previous, next, save the library). What the
// rows show and store is plain code (plane_property_sheet.h, plane_key_panel_keys.h,
// plane_section_preview.h, plane_record_deletion.h); this window passes the events on and draws.
//
// The main window wires it as its page launcher:
//   PlanePageServices services;                      // owner, redraw, purge, closed, member drawing
//   PlaneDataEntryPage page(state, services);
//   launcher.ShowPage = [&](int kind) { page.ShowPage(kind); };     // 10, 11, 13, 14, 15: new record
//   a pick on the drawing: page.ShowPage(kind, record);

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/lab_back.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/ui/plane_key_panel_keys.h"
#include "planeframe/ui/plane_property_sheet.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/list_view.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"

namespace kiv1 {

class SectionPickerPanel;
class PlaneRecordDeletionDialog;

// What the main window offers its pages; every entry may be left empty.
struct PlanePageServices {
    platform::Form* Owner = nullptr;                  // the main window: disabled while a page is open
    std::function<void()> RedrawModel;                // redraws the drawing (DrawModelView)
    std::function<void()> PurgeUnusedJoints;          // after a joint is stored or a member deleted
    std::function<void(int kind)> PageClosed;         // releases the page's command button
    std::function<void(int member)> StartMemberDrawing;  // the next two clicks on the drawing place that member
    std::function<void(const std::string&)> ShowMessage;  // a refusal, in the chosen language
};

class PlaneDataEntryPage {
public:
    static constexpr int RowControls = 21;
    static constexpr int PageKeys = 5;

    PlaneDataEntryPage(PlaneProgramState& s, PlanePageServices services);
    ~PlaneDataEntryPage();
    PlaneDataEntryPage(const PlaneDataEntryPage&) = delete;
    PlaneDataEntryPage& operator=(const PlaneDataEntryPage&) = delete;

    // Opens the page of a kind on a record; record 0 opens the new record after the last one.
    void ShowPage(int kind, int record = 0);
    void ShowMemberPage(int record = 0) { ShowPage(MemberPageKind, record); }
    void ShowLoadTypePage(int record = 0) { ShowPage(LoadTypePageKind, record); }
    void ShowProfilePage(int record = 0) { ShowPage(ProfilePageKind, record); }
    void ShowGroupProfilePage(int record = 0) { ShowPage(GroupProfilePageKind, record); }
    void ShowJointPage(int record = 0) { ShowPage(JointPageKind, record); }

    bool Loaded() const { return loaded_; }
    // Closes the page as its close box does: the page is stored first.
    void Close();
    // The page keys: 0 member drawing, 1 delete, 2 previous, 3 next, 4 save the library.
    void PressPageKey(int key);

    // Parts, for the main window and tests.
    platform::Form& Form() { return *form_; }
    platform::TextBox& Row(int i) { return *tex_[static_cast<std::size_t>(i)]; }
    platform::Label& Caption(int i) { return *lab_[static_cast<std::size_t>(i)]; }
    platform::ListBox& RecordList() { return *listno_; }
    platform::ListView& LoadTypeChoices() { return *listView1_; }
    controls::Button& PageKey(int k) { return *key_[static_cast<std::size_t>(k)]; }
    platform::Window& KeyPanel() { return *keyPanel_; }
    platform::Window& Preview() { return *scr_; }
    SectionPickerPanel& SectionPicker() { return *picker_; }
    PlaneRecordDeletionDialog* DeletionDialog() { return deletion_.get(); }
    const PlaneSheet& Sheet() const { return sheet_; }
    int Kind() const { return sheet_.Kind; }
    int Record() const { return record_; }
    int ActiveField() const { return activeField_; }
    const std::vector<PlanePanelKey>& Keys() const { return keys_; }
    // Key k's rectangle (1-based) in the key panel's pixels.
    platform::Rect KeyRect(int k) const;
    // The key panel box in the page's twips.
    const PlaneKeyPanelBox& PanelBox() const { return box_; }
    // Messages shown since the page was made.
    const std::vector<std::string>& Messages() const { return messages_; }

    // Runs after the page has closed.
    std::function<void()> onClosed;

private:
    void layOut(const PlaneSheet& designed);
    void placeControls(int innerWidth, int innerHeight);
    void fillRecordList();
    // The record list's width (pixels): the layout's, or more where its longest entry needs it to show whole.
    int recordListWidth(const PlaneSheet& sheet);
    // How many pixels the key panel lacks for the section picker's keys on a sheet that picks sections.
    int pickerShortfall(const PlaneSheet& sheet) const;
    // The layout's sheet with its caption column, and the page, widened to hold its longest caption whole.
    PlaneSheet withCaptionsWhole(PlaneSheet sheet) const;
    std::vector<std::string> typedTexts() const;
    void store();
    void show(int record);
    void focusRow(int row);
    void rowGotFocus(int row);
    void rowLostFocus(int row);
    void rowKeyDown(int row, platform::KeyEvent& e);
    void advance();
    void recordChosen();
    void loadTypeChosen();
    void sectionPicked(const std::string& name);
    void drawKeyPanel();
    void drawPreview();
    void drawEndPictures();
    void keyPanelMouseMove(platform::MouseEvent& e);
    void keyPanelMouseDown(platform::MouseEvent& e);
    void pressKey(int k);
    void closeOnRightButton(platform::MouseEvent& e);
    void onUnload();
    void openDeletion();
    void report(const std::vector<std::string>& messages);
    void rememberPlacement();

    PlaneProgramState& s_;
    PlanePageServices services_;
    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<controls::LabBack> labBack_;
    std::array<std::unique_ptr<platform::Label>, RowControls> lab_;
    std::array<std::unique_ptr<platform::TextBox>, RowControls> tex_;
    std::unique_ptr<platform::ListBox> listno_;
    std::unique_ptr<platform::Window> keyPanel_;
    std::unique_ptr<platform::ListView> listView1_;
    std::unique_ptr<SectionPickerPanel> picker_;
    std::unique_ptr<platform::Window> scr_;
    std::array<std::unique_ptr<platform::Window>, 2> endPictures_;  // support, or the member's two ends
    std::array<std::unique_ptr<controls::Button>, PageKeys> key_;
    std::unique_ptr<PlaneRecordDeletionDialog> deletion_;

    PlaneSheet sheet_;
    std::vector<std::string> shown_;  // the row texts as shown or last stored
    PlaneKeyPanelBox box_;
    int record_ = 0;
    int listKind_ = 0;
    int listCount_ = -1;
    int listWidth_ = 0;
    // The widest record list entry (pixels) of the kind and record count it was measured for.
    int widestEntry_ = 0, widestKind_ = 0, widestCount_ = -1;
    bool loaded_ = false;
    bool settingList_ = false;
    bool layingOut_ = false;
    int activeField_ = 0;
    int subject_ = NoKeys;
    int hoverKey_ = 0;
    int pressedKey_ = 0;
    double previewWeight_ = 0;
    std::vector<PlanePanelKey> keys_;
    std::vector<std::string> messages_;
};

}  // namespace kiv1
