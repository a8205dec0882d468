#pragma once
// Which section a member's section name stands for. The section values (SectionFromName), the member's
// outline on the canvas and the data page's preview all decide it here, so that a member is drawn as the
// section whose values it carries.

#include <string_view>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

enum class SectionNameKind { None, Rectangle, Library, Group };

struct SectionNameMatch {
    SectionNameKind Kind = SectionNameKind::None;
    int Row = 0;  // the library or group profile row; 0 for a rectangle or no section
};

// A rectangle "30x50" (width x height in cm): the name holds a lower-case "x" and starts with one of the
// digits 1 to 9 (or ":" or ";", which follow them in the code page).
bool IsRectangleSectionName(std::string_view name);

// Width and depth (mm) of a rectangle name as typed, to the millimetre: the leading numbers of the parts
// before and after its first "x" (trailing blanks removed, a decimal comma counted as a point) times 10,
// rounded, halves to the even neighbour. The section values, the canvas outline and the preview all take a
// rectangle's sizes from here, so "25,5x40" is analysed and drawn 255 x 400 mm.
struct RectangleMillimetres {
    double Width = 0;
    double Depth = 0;
};
RectangleMillimetres RectangleSizeOfName(std::string_view name);

// The library row the name stands for, 0 when none: the row named exactly so (blanks around either
// name aside), else the first row whose name contains the name.
int LibraryRowForName(const PlaneProgramState& s, std::string_view name);

// The same for the group profiles.
int GroupRowForName(const PlaneProgramState& s, std::string_view name);

// No section when the name starts with a character code below 45 (a blank, an empty name); else a
// rectangle, else a library profile, else a group profile, else no section.
SectionNameMatch LookUpSectionName(const PlaneProgramState& s, std::string_view name);

}  // namespace kiv1
