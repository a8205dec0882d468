#pragma once
// What the member-load editor's window shows and what its keys, buttons and OK do, without the window:
// the 60 boxes of the grid (6 columns × 10 visible rows over the 30 lines of the edit buffer), scrolling,
// key moves, the quick-value buttons, deleting and copying lines, case changes and the OK. Plain C++.
//
// A box is read back only when its text differs from the text last shown, so loads pass through the
// editor unchanged unless they are typed over. Loads are shown and typed in the editor's units
// (EditorLoadFactor) and stored in t and m.

#include "controls/grid_box_keys.h"
#include "spaceframe/model/member_load_editing.h"
#include "spaceframe/model/program_state.h"

#include <array>
#include <string>
#include <vector>

namespace kiv3d {

class MemberLoadsEditorLogic {
public:
    static constexpr int kColumns = 6, kRows = 10, kBoxes = kColumns * kRows;
    static constexpr int kLastFirstLine = ProgramState::MemberLoadEditLines - kRows;  // 20

    // Box b of column c (1..6) and visible row r (1..10).
    static int Box(int column, int row) { return (column - 1) * kRows + row - 1; }
    static int ColumnOf(int box) { return box / kRows + 1; }
    static int RowOf(int box) { return box % kRows + 1; }

    explicit MemberLoadsEditorLogic(ProgramState& s);

    // Opens on case 1 of the target: the buffer, the grid and the copy list.
    void Open(MemberLoadEditTarget target);
    MemberLoadEditTarget Target() const { return target_; }

    // The box texts as shown; the window passes typed texts in with SetText.
    const std::string& Text(int box) const { return texts_.at(static_cast<std::size_t>(box)); }
    void SetText(int box, const std::string& text);
    int FirstLine() const { return firstLine_; }
    int CurrentLine() const { return currentLine_; }
    int FocusBox() const { return focusBox_; }
    // Line shown in visible row r.
    int LineOfRow(int row) const { return firstLine_ + row; }

    // Buffer lines → boxes (and the texts as shown).
    void Fill();
    // Changed boxes → buffer, each box as its whole text (ReadTypedSingle; a cleared box is 0). A text that is
    // no number ("2x", "5 m"), a number the field cannot hold, or a load type other than 0 or 1 is refused with
    // a message naming the line and column and quoting the text: the line keeps its value and the box shows it
    // again. False when something was refused.
    bool Store();

    // Shows lines from firstLine + 1 (limited to 0..20), storing the boxes first.
    void ScrollTo(int firstLine);
    // A box got the focus: it becomes FocusBox and its line the current line.
    void Focus(int box);

    // Case change: stores the boxes and the case left, then shows `loadCase`. False when a refusal keeps the
    // case shown.
    bool ChangeCase(int loadCase);
    // OK: stores the boxes and the case shown; sets MemberLoadsAccepted. False when something was refused
    // (the editor stays open).
    bool Ok();

    // The quick-value buttons of the focused column (1 or 2); what they type.
    static std::string QuickValue(int column, int button);
    // Buttons shown for a column: columns 1, 2 and 6 have them.
    static bool HasQuickValues(int column) { return column == 1 || column == 2 || column == 6; }
    static std::string QuickCaption(int column, int button);

    // DELETE: removes the current line.
    void DeleteCurrentLine();
    // The copy list of the case shown; COPY copies item `item` into the first empty line (false with a
    // message when every line holds a load).
    const std::vector<MemberLoadListItem>& CopyList() const { return copyList_; }
    bool CopyListed(int item);

    // Key navigation: where the focus goes and where its caret stands. A move to another box selects its
    // whole text; Page Up and Page Down keep the box and put the caret at its start.
    using Key = controls::GridKey;
    using Caret = controls::GridCaret;
    struct Move {
        bool Moved = false;  // false: the key does nothing here
        int Box = 0;
        Caret CaretAt = Caret::All;
    };
    Move KeyDown(int box, Key key, bool caretAtStart, bool caretAtEnd);

    // The drawing of a visible row's load, in pixels of a W × H picture.
    struct Diagram {
        bool Empty = true;
        bool Span = false;  // a loaded length: a filled four-sided shape; else a 50-pixel bar with an arrow
        int X1 = 0, Width = 0, Y1 = 0, Y2 = 0, Base = 0;
        std::string Q1Label, Q2Label;  // "Q1=2", empty when that value is 0
    };
    Diagram DiagramOfRow(int row, int width, int height) const;

private:
    ProgramState& s_;
    MemberLoadEditTarget target_;
    std::array<std::string, kBoxes> texts_;
    std::array<std::string, kBoxes> shown_;
    std::vector<MemberLoadListItem> copyList_;
    int firstLine_ = 0;
    int currentLine_ = 1;
    int focusBox_ = 0;

    void RefreshCopyList();
};

}  // namespace kiv3d
