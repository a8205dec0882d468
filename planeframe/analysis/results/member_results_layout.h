#pragma once
// The text of the member results panel: every heading, label and number of one analysis element
// with its place on the panel's canvas, the window's caption and sizes, and the end-condition
// pictures. The panel window draws the items; this part decides what they are.
//
// Canvas cells: a text at column c, row r starts at (8c − 10, 16r − 20); a number of width w and
// n characters at (8c − 10 + 8(w − n), 16r − 22), right-aligned in w cells of 8 pixels.

#include <string>
#include <vector>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

enum class PanelInk { Heading, Label, Value };  // light red, light green, yellow

struct PanelItem {
    int x = 0, y = 0;
    std::string text;
    PanelInk ink = PanelInk::Value;
    bool bold = false;
    double points = 9;  // texts 9 pt, numbers 10 pt, font "Courier KIV"
};

struct MemberResultsLayout {
    std::string caption;
    int lastRow = 0;        // T = 2·L + C + 5
    int windowHeight = 0;   // 85 + 16·T pixels
    int canvasHeight = 0;   // 20 + 16·T pixels
    int pictureI = 1;       // end-condition picture of end I, 1..4
    int pictureJ = 5;       // of end J, 5..8
    std::vector<PanelItem> items;
};

inline constexpr const char* PanelFontName = "Courier KIV";

// Lays out the panel of element (1..AnalysisElementCount). Copies the element and its member into
// CurrentPlaneElement and CurrentPlaneMember and sets the unit labels and factors to tonnes.
MemberResultsLayout LayOutMemberResults(PlaneProgramState& s, int element);

// A text in a cell, and a number right-aligned in a cell.
PanelItem PanelText(const std::string& text, int column, int row, bool bold, PanelInk ink);
PanelItem PanelNumber(double value, int column, int row, int width, int decimals);

// The number as the panel writes it: the mask of width − decimals − 1 "#", ".", decimals "0"
// (0 gives ".00", −0.5 gives "-.50").
std::string PanelNumberText(double value, int width, int decimals);

}  // namespace kiv1
