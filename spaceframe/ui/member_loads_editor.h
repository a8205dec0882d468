// DISYUK, the additional member loads editor: the span loads of one member (opened from the member page)
// or of the selection's pending list (opened for the selected members), one load case at a time, in a
// grid of 6 columns × 10 visible rows over 30 lines, with the drawing of the focused line's load, the list
// of the other members' loads of the case to copy from, and (for the selection) the choice between
// replacing and adding to the members' loads. The window passes events to MemberLoadsEditorLogic and
// draws what it holds.
#pragma once

#include <array>
#include <memory>

#include "controls/button.h"
#include "controls/kiv_form.h"
#include "controls/yscroll.h"
#include "platform/qt/check_box.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/list_view.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/dialog_frame.h"
#include "spaceframe/ui/member_loads_editor_logic.h"

namespace kiv3d {

class MemberLoadsEditor {
public:
    static constexpr int kWidthTwips = 9585;
    static constexpr int kMemberHeightTwips = 6675, kSelectionHeightTwips = 7170;

    // `owner`: the main window (none in tests).
    explicit MemberLoadsEditor(ProgramState& s, platform::Form* owner = nullptr);
    ~MemberLoadsEditor();

    // Loads the editor for a member (member > 0, the member page's key) or for the selection's pending
    // list (member 0; the replace/add options show). Left and top in twips.
    void Load(std::int32_t member, int leftTwips, int topTwips);
    // Loads and shows it until it closes.
    void ShowModal(std::int32_t member, int leftTwips, int topTwips);
    // Closes it without storing the case shown (as the right mouse button does).
    void Unload();
    bool Loaded() const { return loaded_; }

    MemberLoadsEditorLogic& Logic() { return logic_; }

    // Parts, for tests.
    platform::Form& Form() { return *frame_.Form; }
    controls::KivForm& TitleBar() { return *frame_.TitleBar; }
    platform::ComboBox& CaseList() { return *combo_; }
    // The column headers, 0 (line number) to 6 (A2).
    controls::Button& Banner(int c) { return *banners_.at(static_cast<std::size_t>(c)); }
    controls::Button& Command(int k) { return *commands_.at(static_cast<std::size_t>(k - 1)); }
    platform::TextBox& Text1(int box) { return *boxes_.at(static_cast<std::size_t>(box)); }
    platform::Label& RowLabel(int row) { return *rowLabels_.at(static_cast<std::size_t>(row)); }
    controls::Yscroll& ScrollBar() { return *yscroll_; }
    platform::Window& Drawing() { return *scr_; }
    platform::ListView& CopyList() { return *list_; }
    platform::Label& UnitLabel() { return *unitLabel_; }
    platform::CheckBox& Option(int k) { return *options_.at(static_cast<std::size_t>(k)); }

private:
    void LayoutGrid();
    // Places the header row `headerHeight` pixels high, and the rows, boxes and scroll bar below it.
    void PlaceGrid(int headerHeight);
    // Writes the column headers' captions in the language chosen, each broken into lines that stand whole in
    // its header, the header row as high as they need, and what lies below the grid moved down with it.
    void CaptionHeaders();
    void ShowBoxes();
    void ShowCopyList();
    void DrawDiagram(int row);
    void DrawIllustration();
    void OnBoxChange(int box);
    void OnBoxFocus(int box);
    void OnBoxKey(int box, platform::KeyEvent& e);
    void OnCommand(int k);
    void OnCaseChosen();
    void OnScroll();
    void OnOk();
    void FocusBox(int box, MemberLoadsEditorLogic::Caret caret);

    ProgramState& s_;
    MemberLoadsEditorLogic logic_;
    DialogFrame frame_;
    std::unique_ptr<platform::ComboBox> combo_;
    std::array<std::unique_ptr<controls::Button>, 3> commands_;
    std::unique_ptr<platform::Window> txtFrm_;
    std::array<std::unique_ptr<controls::Button>, 7> banners_;
    std::array<std::unique_ptr<platform::Label>, MemberLoadsEditorLogic::kRows> rowLabels_;
    std::array<std::unique_ptr<platform::TextBox>, MemberLoadsEditorLogic::kBoxes> boxes_;
    std::unique_ptr<controls::Yscroll> yscroll_;
    std::unique_ptr<platform::Window> scr_;
    std::unique_ptr<platform::Window> picture_;
    std::unique_ptr<platform::Label> caption_;
    std::unique_ptr<platform::Label> unitLabel_;
    std::unique_ptr<platform::ListView> list_;
    std::array<std::unique_ptr<platform::CheckBox>, 2> options_;
    platform::Font optionFont_;  // the options' font as designed, made smaller for a caption too wide
    bool loaded_ = false;
    bool filling_ = false;     // the window writes the boxes or the list itself
    bool copyChosen_ = false;  // Command 3 is "COPY"
    int shownCase_ = 1;
};

}  // namespace kiv3d
