// The horizontal split grip between the section view and the 3D view as the X server shows it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/view_split.h"

namespace kiv3d {

// The rows of the screen, in the screen's column `x`, that show the grips' grey from `top` to `bottom`.
inline std::vector<int> GripGreyRows(KivMain& main, int x, int top, int bottom)
{
    constexpr platform::Colour kGripGrey = 0x808080;
    const platform::Surface shown = platform::testing::screenPixels(main.Form());
    const platform::Rect form = main.Form().screenRect();
    std::vector<int> rows;
    for (int y = top; y < bottom; ++y)
        if (shown.pixel(x - form.left, y - form.top) == kGripGrey) rows.push_back(y);
    return rows;
}

// The horizontal grip shows on the screen straddling the split between the section view and the 3D view as
// they are tiled: six grey rows, three over each view, in the middle of the section view's width, and no other
// grey anywhere down that column of the two views.
inline ::testing::AssertionResult GripShownOnTheSplit(KivMain& main, const std::string& when)
{
    const platform::Rect section = main.Pane(ViewWindow::Section).PaneWindow().screenRect();
    const platform::Rect view3d = main.Pane(ViewWindow::View3D).PaneWindow().screenRect();
    if (section.bottom != view3d.top)
        return ::testing::AssertionFailure() << when << ": the section view ends at " << section.bottom
                                             << ", the 3D view starts at " << view3d.top;
    const int split = section.bottom, x = (section.left + section.right) / 2;
    std::vector<int> expected;
    for (int y = split - SplitGripThickness / 2; y < split + SplitGripThickness / 2; ++y) expected.push_back(y);
    std::vector<int> rows;
    // The screen shows what the windows drew once events have run.
    if (platform::testing::waitUntil([&] { return (rows = GripGreyRows(main, x, section.top, view3d.bottom)) == expected; },
                                     3000))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << when << ": the split lies at row " << split << "; grey rows in column " << x << ":";
    for (const int y : rows) failure << " " << y;
    return failure;
}

}  // namespace kiv3d
