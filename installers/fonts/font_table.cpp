/*
 * Holds the suite's seven fonts as one table built on the first call to FontTable; every later
 * call returns that same array, so callers may keep the reference and index it by slot.
 */
#include "installers/fonts/font_table.h"

namespace installers::fonts {

const std::array<FontSlot, kFontCount>& FontTable()
{
    // A function-local static is initialized once, even when several threads make the first call
    // at the same time; the row order is the order in which the fonts are installed.
    static const std::array<FontSlot, kFontCount> table = {{
        {"Courkiv.ttf", 102, "Courier Kiv", "Courier Kiv (TrueType)", {2007, 4, 12, 13, 54}},
        {"Courkivbd.ttf", 103, "Courier Kiv Bold", "Courier Kiv Bold (TrueType)", {2007, 4, 12, 14, 45}},
        {"RomanKIV.ttf", 101, "RomanKIV", "RomanKIV (TrueType)", {2007, 4, 12, 15, 7}},
        {"KIVlight.ttf", 104, "KIV Light", "KIV Light (TrueType)", {2007, 4, 12, 15, 8}},
        {"HandyKIV.ttf", 105, "HandyKIV", "HandyKIV (TrueType)", {2011, 10, 17, 15, 42}},
        {"Sserife.fon", 106, "MS Sans Serif", "MS Sans Serif (TrueType)", {2001, 11, 21, 10, 0}},
        {"Smallet.fon", 107, "Small Fonts", "Small Fonts", {2001, 11, 21, 10, 0}},
    }};
    return table;
}

}  // namespace installers::fonts
