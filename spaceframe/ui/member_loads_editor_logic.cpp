/*
 * Keeps the texts of the grid's boxes for a window of kRows lines over the edit buffer in
 * ProgramState, and moves values between the two. Fill writes the visible lines as text, scaling
 * loads by EditorLoadFactor, and keeps a copy in shown_. Store reads back only the lines whose
 * texts differ from that copy and refuses bad values with a message. Scrolling, a case change,
 * deleting, copying and OK each call Store before acting, and Fill after, so typed values are kept
 * or refused before the grid is rewritten.
 */
#include "spaceframe/ui/member_loads_editor_logic.h"

#include "platform/text/ascii_letters.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/typed_number.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

constexpr const char* kValueMask = "#####0.####";

// The letter a box holds alone, blanks around it dropped, in capitals (" x " gives 'X'); 0 for any other text.
char LoneLetter(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text.find_last_not_of(" \t") != first) return 0;
    return platform::text::AsciiUpper(text[first]);
}

// Column captions as the messages name them.
const char* ColumnName(int column, bool english)
{
    static const char* const turkish[] = {"", "yon", "yuk tipi", "Q1", "Q2", "A1", "A2"};
    static const char* const englishNames[] = {"", "direction", "load type", "Q1", "Q2", "A1", "A2"};
    // Index 0, the line-number column, has no name.
    return english ? englishNames[column] : turkish[column];
}

// A value as the grid shows it: at most four decimals, no point after a whole number.
std::string ValueText(double value)
{
    // A formatted text that ends in the point loses it, and the leading blank matches the other
    // columns' texts such as " X" and " 0".
    std::string text = FormatNumber(value, kValueMask);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return " " + text;
}

}  // namespace

MemberLoadsEditorLogic::MemberLoadsEditorLogic(ProgramState& s) : s_(s) {}

// Order matters: the case is reset to 1 before LoadMemberLoads fills the buffer, and the copy list
// is built for that case before Fill shows the first kRows lines.
void MemberLoadsEditorLogic::Open(MemberLoadEditTarget target)
{
    target_ = target;
    s_.MemberLoadEditCase = 1;
    LoadMemberLoads(s_, target_);
    RefreshCopyList();
    firstLine_ = 0;
    currentLine_ = 0;
    focusBox_ = 0;
    Fill();
}

void MemberLoadsEditorLogic::SetText(int box, const std::string& text)
{
    if (box < 0 || box >= kBoxes) return;
    texts_[static_cast<std::size_t>(box)] = text;
}

void MemberLoadsEditorLogic::Fill()
{
    // Loads are multiplied by EditorLoadFactor here and divided by it in Store. For example, with
    // a factor of 10 a stored Q1 of 2.5 shows as 25, and typing 30 stores 3. Any direction other
    // than 1 shows as Y.
    const double factor = EditorLoadFactor(s_);
    for (int row = 1; row <= kRows; ++row) {
        const MemberLoadRecord& load = s_.MemberLoadEditBuffer[static_cast<std::size_t>(LineOfRow(row))];
        texts_[Box(1, row)] = load.Direction == 1 ? " X" : " Y";
        texts_[Box(2, row)] = " " + std::to_string(load.LoadType);
        texts_[Box(3, row)] = ValueText(load.Q1 * factor);
        texts_[Box(4, row)] = ValueText(load.Q2 * factor);
        texts_[Box(5, row)] = ValueText(load.A1);
        // 1000 (or more) stands for the member's full length.
        texts_[Box(6, row)] = load.A2 >= 1000 ? " L" : ValueText(load.A2);
    }
    // shown_ is what Store compares against to find the lines the user changed.
    shown_ = texts_;
}

// A line counts as edited when any of its six texts differs from shown_. A refused box gets back
// its shown text while the rest of the line is still read, so a line can be stored in part. The
// result is false when any box was refused.
bool MemberLoadsEditorLogic::Store()
{
    const double factor = EditorLoadFactor(s_);
    bool allRead = true;
    for (int row = 1; row <= kRows; ++row) {
        bool lineChanged = false;
        for (int column = 1; column <= kColumns; ++column)
            lineChanged = lineChanged || texts_[Box(column, row)] != shown_[Box(column, row)];
        if (!lineChanged) continue;

        const int line = LineOfRow(row);
        MemberLoadRecord& load = s_.MemberLoadEditBuffer[static_cast<std::size_t>(line)];
        auto refuse = [&](int column, const ValueRefusal& why) {
            const std::size_t box = Box(column, row);
            s_.Host().ShowMessage(TypedRefusalMessage(
                s_, "Satir " + std::to_string(line) + ", " + ColumnName(column, false),
                "Line " + std::to_string(line) + ", " + ColumnName(column, true), texts_[box], why));
            texts_[box] = shown_[box];
            allRead = false;
        };

        // The direction and type boxes show their values exactly; a line that is edited takes both. The
        // direction is X or Y alone ("Z" or "1" is none); the load type is a code: 0 or 1, a fraction no type.
        const char direction = LoneLetter(texts_[Box(1, row)]);
        // A refused direction or type leaves the record's old value.
        if (direction == 'X' || direction == 'Y')
            load.Direction = direction == 'X' ? 1 : 2;
        else
            refuse(1, {"X ya da Y olmali", "must be X or Y"});
        const TypedValue type = ReadTypedSingle(texts_[Box(2, row)], BlankText::Zero);
        if (!type)
            refuse(2, *type.Refusal);
        else if (type.Value != 0 && type.Value != 1)
            refuse(2, {"0 (global) ya da 1 (lokal) olmali", "must be 0 (global) or 1 (local)"});
        else
            load.LoadType = static_cast<std::uint8_t>(type.Value);

        // Only boxes whose text changed are read, so a value not retyped keeps its full stored
        // precision rather than the four decimals shown.
        auto readValue = [&](int column, float& field, double scale, bool isLoad) {
            const std::size_t box = Box(column, row);
            if (texts_[box] == shown_[box]) return;
            const TypedValue typed = ReadTypedSingle(texts_[box], BlankText::Zero);
            if (!typed) {
                refuse(column, *typed.Refusal);
                return;
            }
            // Loads are checked in stored units, after dividing by the factor; only loads go
            // through CheckLoad.
            if (const auto why = isLoad ? CheckLoad(typed.Value / scale) : ValueCheck{}) {
                refuse(column, {"(" + why->Turkish + ")", "(" + why->English + ")"});
                return;
            }
            field = static_cast<float>(typed.Value / scale);
        };
        readValue(3, load.Q1, factor, true);
        readValue(4, load.Q2, factor, true);
        readValue(5, load.A1, 1, false);
        const std::size_t a2 = Box(6, row);
        // The loaded length: a length, or L alone for the member's full length ("0,5L" is neither).
        if (texts_[a2] != shown_[a2]) {
            // Example: " l " stores 1000, the full length. "0,5L" holds an L but not alone, so it
            // is refused. Any other text is read as a length.
            if (LoneLetter(texts_[a2]) == 'L')
                load.A2 = 1000;
            else if (texts_[a2].find_first_of("Ll") != std::string::npos)
                refuse(6, {"bir uzunluk ya da yalniz L (elemanin tum boyu) olmali",
                           "must be a length, or L alone (the member's full length)"});
            else
                readValue(6, load.A2, 1, false);
        }
    }
    // Refused boxes already hold their shown texts, so copying texts_ marks every line as read.
    shown_ = texts_;
    return allRead;
}

void MemberLoadsEditorLogic::ScrollTo(int firstLine)
{
    // Clamped to 0 to kLastFirstLine, and a value already shown does nothing. Refusals in Store do
    // not stop the scroll, since the refused boxes were reset to their shown texts.
    firstLine = std::clamp(firstLine, 0, kLastFirstLine);
    if (firstLine == firstLine_) return;
    Store();
    firstLine_ = firstLine;
    Fill();
}

void MemberLoadsEditorLogic::Focus(int box)
{
    if (box < 0 || box >= kBoxes) return;
    currentLine_ = LineOfRow(RowOf(box));
    focusBox_ = box;
}

bool MemberLoadsEditorLogic::ChangeCase(int loadCase)
{
    const bool read = Store();
    // A refused value or a failed switch keeps the case. Fill then rewrites the texts from the
    // buffer, which holds whatever Store did accept.
    if (!read || !SwitchMemberLoadCase(s_, target_, loadCase)) {
        Fill();
        return false;
    }
    RefreshCopyList();
    Fill();
    return true;
}

bool MemberLoadsEditorLogic::Ok()
{
    if (!Store()) return false;
    // The accepted flag is set only when the grid reads without refusal and StoreMemberLoads
    // succeeds.
    if (!StoreMemberLoads(s_, target_)) return false;
    s_.MemberLoadsAccepted = 1;
    return true;
}

// Columns 1 (direction), 2 (load type) and 6 (A2) have two quick values each; any other column
// gives an empty text.
std::string MemberLoadsEditorLogic::QuickValue(int column, int button)
{
    switch (column) {
    case 1: return button == 1 ? " X" : " Y";
    case 2: return button == 1 ? " 0" : " 1";
    case 6: return button == 1 ? " 0" : " L";
    default: return "";
    }
}

std::string MemberLoadsEditorLogic::QuickCaption(int column, int button)
{
    switch (column) {
    case 1: return button == 1 ? "X LOCAL" : "Y LOCAL";
    case 2: return button == 1 ? "0-GLOBAL" : "1-LOCAL";
    case 6: return button == 1 ? "0" : "L";
    default: return "";
    }
}

void MemberLoadsEditorLogic::DeleteCurrentLine()
{
    Store();
    // currentLine_ is the line last focused, as set by Focus.
    DeleteEditLine(s_, currentLine_);
    Fill();
}

bool MemberLoadsEditorLogic::CopyListed(int item)
{
    // item is the list row. An out-of-range row, including -1 for none chosen, does nothing and
    // returns false.
    if (item < 0 || item >= static_cast<int>(copyList_.size())) return false;
    Store();
    const int line = CopyLoadIntoBuffer(s_, s_.MemberLoadTable[static_cast<std::size_t>(copyList_[item].Row)]);
    Fill();
    return line > 0;
}

void MemberLoadsEditorLogic::RefreshCopyList() { copyList_ = MemberLoadCopyList(s_, target_, s_.MemberLoadEditCase); }

MemberLoadsEditorLogic::Move MemberLoadsEditorLogic::KeyDown(int box, Key key, bool caretAtStart, bool caretAtEnd)
{
    const int column = ColumnOf(box), row = RowOf(box);
    switch (key) {
    // A move to another box selects its whole text, so that what is typed there replaces the value.
    case Key::Enter:
        // Enter walks the line left to right, then goes to column 1 of the next row. From column 6
        // of the last row it scrolls one line and lands on column 1 of that row, which then holds
        // the next line. At kLastFirstLine the scroll does nothing, and focus goes to column 1 of
        // the same row.
        if (column <= 5) return {true, Box(column + 1, row), Caret::All};
        if (row < kRows) return {true, Box(1, row + 1), Caret::All};
        ScrollTo(firstLine_ + 1);
        return {true, Box(1, kRows), Caret::All};
    // Page keys keep the box and put the caret at its start.
    case Key::PageUp:
        ScrollTo(firstLine_ - kRows);
        return {true, box, Caret::Start};
    case Key::PageDown:
        ScrollTo(firstLine_ + kRows);
        return {true, box, Caret::Start};
    // Left and Right leave the box only when the caret is already at that end of its text, so they
    // still move the caret within it.
    case Key::Left:
        if (caretAtStart && column >= 2) return {true, Box(column - 1, row), Caret::All};
        return {};
    case Key::Right:
        if (caretAtEnd && column <= 5) return {true, Box(column + 1, row), Caret::All};
        return {};
    // Up on the top row, or Down on the bottom row, scrolls by one line and reports a move to the
    // same box, so the editor redraws that row.
    case Key::Up:
        if (row > 1) return {true, Box(column, row - 1), Caret::All};
        ScrollTo(firstLine_ - 1);
        return {true, box, Caret::All};
    case Key::Down:
        if (row < kRows) return {true, Box(column, row + 1), Caret::All};
        ScrollTo(firstLine_ + 1);
        return {true, box, Caret::All};
    }
    return {};
}

MemberLoadsEditorLogic::Diagram MemberLoadsEditorLogic::DiagramOfRow(int row, int width, int height) const
{
    Diagram d;
    // Rows outside 1 to kRows, and rows with Q1 and Q2 both zero, give the default diagram, which
    // the editor treats as empty.
    if (row < 1 || row > kRows) return d;
    // A text that is no number draws as 0: the store refuses it.
    auto number = [this, row](int column) {
        const TypedValue typed = ReadTypedSingle(texts_[Box(column, row)], BlankText::Zero);
        return typed ? typed.Value : 0.0;
    };
    const double q1 = number(3), q2 = number(4), a1 = number(5);
    const std::string& a2Text = texts_[Box(6, row)];
    // L alone is drawn as 5 units long.
    const double length = LoneLetter(a2Text) == 'L' ? 5.0 : number(6);
    if (q1 == 0 && q2 == 0) return d;
    d.Empty = false;
    // Worked example for a 290 × 202 window with Q1 = 2, Q2 = 4, A1 = 1 and a length of 3: sv =
    // 152 / 4 = 38, sh = 260 / 4 = 65, Base = 182, X1 = 76, Width = 193, Y1 = 182 − 76 = 106 and
    // Y2 = 182 − 152 = 30. An A1 plus length of 0 uses a scale of 1 so nothing is divided by zero.
    const double sv = (height - 50) / std::max(std::fabs(q1), std::fabs(q2));
    const double sh = a1 + length == 0 ? 1.0 : (width - 30) / (a1 + length);
    d.Base = height - 20;
    d.X1 = static_cast<int>(std::floor(a1 * sh)) + 11;
    d.Width = static_cast<int>(std::floor(length * sh)) - 2;
    d.Span = length > 0;
    if (d.Span) {
        d.Y1 = static_cast<int>(std::lround(d.Base - sv * std::fabs(q1)));
        d.Y2 = static_cast<int>(std::lround(d.Base - sv * std::fabs(q2)));
    } else {
        d.Y1 = d.Y2 = d.Base - 50;
        d.X1 = width / 2;
    }
    if (q1 != 0) d.Q1Label = "Q1=" + NumberText(q1);
    if (q2 != 0) d.Q2Label = "Q2=" + NumberText(q2);
    return d;
}

}  // namespace kiv3d
