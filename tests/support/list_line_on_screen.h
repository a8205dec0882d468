// How wide a list's line shows on the X server: from its first to its last dark pixel, in the band of that
// line. A line cut at the list's edge shows narrower than its text measures.
#pragma once

#include <algorithm>

#include "platform/qt/application.h"
#include "platform/qt/list_box.h"
#include "platform/qt/surface.h"
#include "platform/qt/testing/screen_pixels.h"

namespace test_support {

// The width of the dark pixels (text) of line `index` as the screen shows it; -1 when the line shows no
// text. The list is scrolled to show the line at its top, or as near the top as the list's end allows.
// Lines the list marks as chosen show light text on a dark band and are not measured: choose another line
// first.
inline int ShownLineWidth(platform::ListBox& list, int index)
{
    list.setTopIndex(index);
    platform::doEvents();
    const platform::Surface screen = platform::testing::screenPixels(list);
    platform::Surface measure(1, 1);
    measure.setFont(list.font());
    const int lineHeight = list.rowHeight() > 0 ? list.rowHeight() : measure.textHeight("Xg") + 2;
    const int right = std::min(screen.width(), list.width() - (list.width() - list.textRoom()) / 2);
    int first = screen.width(), last = -1;
    const int row = index - list.topIndex();
    for (int y = row * lineHeight + 2; y < std::min(screen.height(), (row + 1) * lineHeight); ++y)
        for (int x = 2; x < right; ++x) {
            const platform::Colour c = screen.pixel(x, y);
            if (platform::redOf(c) + platform::greenOf(c) + platform::blueOf(c) < 300)
                first = std::min(first, x), last = std::max(last, x);
        }
    return last < first ? -1 : last - first + 1;
}

}  // namespace test_support
