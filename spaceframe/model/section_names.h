#pragma once
// Section names. A member's section is named by a library profile, a grouped profile, or a solid rectangle
// written as width, a lower-case "x" and depth in centimetres ("25x40").

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kiv3d {

struct ProgramState;

// What a section name denotes.
enum SectionKind : int {
    SectionKindNone = 0,
    SectionKindProfile = 1,  // a library or user profile, or a rectangle
    SectionKindGroup = 2,    // a grouped profile
};

// The character code that the name tests look at: the first byte of the name with one blank appended, so
// that an empty name counts as a blank (32). Letters outside ASCII give codes of 128 and more.
unsigned char SectionNameFirstCode(std::string_view name);

// Width and depth of a rectangle name: the leading numbers of the parts before and after its first "x"
// (trailing blanks removed; a decimal comma counts as a point, "25,5x40" is 25.5 by 40), each multiplied by
// `scale` and rounded to the nearest integer, halves to the even neighbour. With `scale` 10 these are the
// millimetres a rectangle is both drawn and analysed with. No value when the name has no "x" or a size does
// not fit a 16-bit field.
struct RectangleSizes {
    std::int16_t Width = 0;
    std::int16_t Depth = 0;
};
std::optional<RectangleSizes> SplitRectangleName(std::string_view name, double scale);

// The millimetres of a rectangle "BxH": the name holds a lower-case "x", starts with one of the digits 1 to 9
// (or ":" or ";", which follow them in the code page), and its width and depth (SplitRectangleName, in
// millimetres) are above 0 and fit a 16-bit field. No value for any other name.
std::optional<RectangleSizes> RectangleSectionMillimetres(std::string_view name);
bool IsRectangleSectionName(std::string_view name);

// Which section a member's section name stands for. The data pages, the analysis, the views and the
// exchange all decide it here, so that a member is drawn, analysed and filled as one section: the profile
// named exactly so (blanks around either name aside; the first in table order), else the grouped profile
// named exactly so, else a rectangle; anything else (a blank name, a name that only contains or begins a
// section's name) is no section.
struct SectionNameMatch {
    int Kind = SectionKindNone;
    int Row = 0;  // the profile or group row; 0 for a rectangle or no section
    RectangleSizes Millimetres;  // a rectangle's width and depth (RectangleSectionMillimetres)
};
SectionNameMatch LookUpSectionName(const ProgramState& s, std::string_view name);

// Tells which kind of section `name` denotes (LookUpSectionName) and loads the record: the profile into
// s.CurrentProfile, the grouped profile into s.CurrentGroupProfile; for a rectangle CurrentProfile's Type
// becomes 5 and B, H its width and depth in millimetres (its other fields are kept). No section leaves
// both records as they were.
int ClassifySectionName(ProgramState& s, std::string_view name);

}  // namespace kiv3d
