#pragma once
// The keys Kiv1's data-entry page offers on its key panel for the focused row's key subject, the text
// a key puts into the row, the number-key entry at the caret, the section values a chosen section
// puts into the member page, and the rows of the load-type list. Plain C++, no windows; positions
// are twips on the page.

#include <optional>
#include <string>
#include <vector>

#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

struct PlaneKeyPanelBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // twips
};

struct PlanePanelKey {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // twips
    std::string Caption;  // "^" splits it into two lines
    std::string Icon;     // icon name, empty for none
};

// The keys of a subject. `kind` is the page kind; `previewWeight` the weight of the section preview.
std::vector<PlanePanelKey> PlanePanelKeys(const PlaneProgramState& s, int subject, const PlaneKeyPanelBox& box,
                                          int kind, double previewWeight);

// The key (1-based) whose rectangle holds the point strictly inside, or 0.
int PlaneKeyAt(const std::vector<PlanePanelKey>& keys, int x, int y);

// The text key k (1-based) of a subject stands for; none when the subject gives none (a sign key
// gives its text only while the caret is at the start of the field).
std::optional<std::string> PlaneKeyText(int subject, int k, const std::vector<PlanePanelKey>& keys, bool caretAtStart);

// A number key's text entered at the caret: it takes the place of the character after the caret; a
// head that begins with a letter and has no value is dropped. Returns the new text; `caret` moves on one.
std::string EnterNumberKey(const std::string& text, int& caret, const std::string& keyText);

// The member page rows a chosen section fills: weight (row 8), area (9) and moment of inertia (10). The
// values are usable when a member may hold them (the model's rule, inside the single range, a weight its
// field holds); otherwise `Problem` says why not (a library profile with absurd sizes) and no row is to
// be filled.
struct SectionRowTexts {
    std::string Weight, Area, Ix;
    bool Usable = true;
    PlaneValueRefusal Problem;
};
SectionRowTexts SectionRowTextsOf(PlaneProgramState& s, const std::string& name);
// What the member page says of a section whose values cannot be used; `counted`: the member is in the
// model (it keeps its section), otherwise it is not counted without one.
std::string UnusableSectionMessage(const PlaneProgramState& s, const std::string& name, const PlaneValueRefusal& problem,
                                   bool counted);

// Icon names of the member page's end-condition pictures and the joint page's support picture; empty
// (no picture) for a code that has none: end codes outside 0..3, support codes outside 1..3.
std::string EndConditionIcon(int code, bool secondEnd);
std::string SupportIcon(int code);
// The picture code a row's typed value names: its whole part (toward zero), or -1 (no picture) for a value
// far from every code, so that a huge typed number never reaches an int.
int PictureCode(double value);

// The load-type list: its seven column headings and one row per load type.
std::vector<std::string> LoadTypeListHeadings(const PlaneProgramState& s);
std::vector<std::vector<std::string>> LoadTypeListRows(const PlaneProgramState& s);

}  // namespace kiv1
