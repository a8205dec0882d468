// The keys and choice lists the data-entry page's key panel offers for the focused row's key subject, and
// the text a key puts into the row. Plain C++, no windows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct PanelKey {
    std::string Caption;  // "^" splits it into two lines
    std::string Value;    // the text the key puts into the row
    std::string Icon;     // the key of its picture (key_panel_pictures.h); empty: none
};

// The keys of a subject on a sheet mode; `previewWeight` is the weight the section preview computed.
std::vector<PanelKey> PanelKeysOf(const ProgramState& s, int subject, int sheetMode, float previewWeight);

// Where the keys of a subject stand, in twips of the page's drawing area, for the key panel rectangle
// (left, top, right, bottom). A point (x, y) is on key k when X1 < x < X2 and Y1 < y < Y2; where two keys
// share an edge band the first of them counts. Only the subjects whose keys stand in fixed places get boxes: the support
// keys (one column, 390 twips high on a 375 pitch) and the end-release keys (600 × 525 twips in one
// column, counted from the drawing area's top); empty for the others.
struct KeyBox {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    friend bool operator==(const KeyBox&, const KeyBox&) = default;
};
struct PanelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
std::vector<KeyBox> KeyBoxesOf(int subject, int keyCount, const PanelRect& panel);

// The choice list of a subject: its column heading and items; `selected` the item chosen first (−1 none).
struct ChoiceList {
    std::string Heading;
    std::vector<std::string> Items;
    int Selected = -1;
};
// `rowText` is the focused row's text; `joint` and `loadCase` the joint page's record and edited case.
ChoiceList ChoiceListOf(const ProgramState& s, int subject, const std::string& rowText, int joint, int loadCase);

// Type-ahead in the section list: the first item whose text (trailing blanks cut) begins with the typed
// text (leading and trailing blanks cut); −1 when the text is empty or begins with a digit, blank or sign
// (a character code of 64 or below), or when no item begins with it.
int TypeAheadItem(const std::vector<std::string>& items, const std::string& typed);

// The section values a section chosen from the list puts into the member sheet (mode 3) or the
// selected-members sheet (mode 6): row and text of the unit weight, area and the three inertias. Empty on
// other sheets. The weight is the steel weight of the area, or a quarter of the area for a rectangle.
std::vector<std::pair<int, std::string>> SectionValueTexts(ProgramState& s, const std::string& name, int sheetMode);

}  // namespace kiv3d
