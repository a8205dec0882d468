#pragma once
// How the status list fits its box: long lines wrapped to the width, and a list taller than the box scrolled
// a line at a time, never drawn over itself.

#include "installers/fonts/status_list.h"

#include <functional>
#include <string_view>
#include <vector>

namespace installers::fonts {

struct StatusListLayout {
    std::vector<StatusLine> lines;  // wrapped to the width the text has
    int visibleLines = 0;           // whole lines the box shows at once
    int lastFirstLine = 0;          // the first line shown when scrolled to the end; 0 when all fit
    bool Scrolls() const { return lastFirstLine > 0; }
};

// Lays out `lines` in a box `width` × `height` pixels whose text lines are `lineHeight` high, as `measure`
// gives text widths. A line wider than the box goes on over as many lines as it takes. A list too tall drops
// the empty lines between the fonts first; one still too tall scrolls, its text then `scrollBarWidth` narrower
// to leave room for the scroll bar. Every line keeps the full line height.
StatusListLayout LayOutStatusList(const std::vector<StatusLine>& lines, int width, int height, int lineHeight,
                                  int scrollBarWidth, const std::function<int(std::string_view)>& measure);

}  // namespace installers::fonts
