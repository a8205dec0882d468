// The main window's size and place from the settings and the desktop's panels, the task-bar button's
// toggle and the bars' layout numbers, each checked against the numbers worked out by hand.
#include <gtest/gtest.h>

#include <map>

#include "spaceframe/ui/main_window_layout.h"

using namespace kiv3d;

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

MainWindowSettings Settings(std::map<std::string, std::string> stored)
{
    return ReadMainWindowSettings(
        [&stored](const std::string& key, const std::string& fallback) {
            const auto found = stored.find(key);
            return found == stored.end() ? fallback : found->second;
        },
        kScreenW, kScreenH);
}

TaskBar Bar(TaskBarEdge edge, int left, int top, int right, int bottom, bool autoHide = false)
{
    TaskBar bar{edge, left, top, right, bottom};
    bar.AutoHide = autoHide;
    return bar;
}

}  // namespace

TEST(MainWindowLayout, NoSettingsFillTheScreenInTurkish)
{
    const MainWindowSettings settings = Settings({});
    EXPECT_EQ(settings.Language, 0);
    EXPECT_EQ(settings.Xpixel, kScreenW);
    EXPECT_EQ(settings.Ypixel, kScreenH);
    const TaskBar bar = Bar(TaskBarEdge::Bottom, 0, 1040, 1920, 1080);
    EXPECT_EQ(StartPlacement(settings, kScreenW, kScreenH, bar), (PixelRect{0, 0, 1920, 1080}));
}

TEST(MainWindowLayout, SettingsTakeTheWholeNumberOfTheirLeadingNumber)
{
    const MainWindowSettings settings =
        Settings({{"Kiv4MinPix", "1"}, {"Xpixel", "1024.6"}, {"Ypixel", "767.5 px"}, {"KIVlanguage", "abc"}});
    EXPECT_EQ(settings.FixedSizeMode, 1);
    EXPECT_EQ(settings.Xpixel, 1025);
    EXPECT_EQ(settings.Ypixel, 768);  // halves go to the even neighbour
    EXPECT_EQ(settings.Language, 0);
}

TEST(MainWindowLayout, FixedSizeWinsOverTheTaskBar)
{
    const MainWindowSettings settings =
        Settings({{"Kiv4MinPix", "1"}, {"TaskBar", "1"}, {"Xpixel", "1024"}, {"Ypixel", "768"}});
    EXPECT_EQ(StartPlacement(settings, kScreenW, kScreenH, Bar(TaskBarEdge::Left, 0, 0, 60, 1080)),
              (PixelRect{0, 0, 1024, 768}));
}

TEST(MainWindowLayout, UnusableFixedSizesTakeTheScreens)
{
    const MainWindowSettings settings = Settings({{"Kiv4MinPix", "1"}, {"Xpixel", "0"}, {"Ypixel", "99999"}});
    EXPECT_EQ(StartPlacement(settings, kScreenW, kScreenH, {}), (PixelRect{0, 0, 1920, 1080}));
}

TEST(MainWindowLayout, TaskBarModeLeavesRoomForTheBar)
{
    struct Case {
        const char* name;
        TaskBar bar;
        PixelRect expected;
    };
    const Case cases[] = {
        {"bottom, 40 high", Bar(TaskBarEdge::Bottom, 0, 1040, 1920, 1080), {0, 0, 1920, 1040}},
        {"top, 40 high", Bar(TaskBarEdge::Top, 0, 0, 1920, 40), {0, 40, 1920, 1040}},
        {"left, 60 wide", Bar(TaskBarEdge::Left, 0, 0, 60, 1080), {60, 0, 1860, 1080}},
        {"right, 60 wide", Bar(TaskBarEdge::Right, 1860, 0, 1920, 1080), {0, 0, 1860, 1080}},
        // A bar half as long as the screen counts as twice as thick: d = 40 × 1920 / 960 = 80.
        {"bottom, half the width", Bar(TaskBarEdge::Bottom, 0, 1040, 960, 1080), {0, 0, 1920, 1000}},
        {"auto-hide", Bar(TaskBarEdge::Bottom, 0, 1040, 1920, 1080, true), {0, 0, 1920, 1080}},
        {"no panel", Bar(TaskBarEdge::Bottom, 0, 1080, 1920, 1080), {0, 0, 1920, 1080}},
    };
    const MainWindowSettings settings = Settings({{"TaskBar", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPlacement(settings, kScreenW, kScreenH, c.bar), c.expected);
    }
}

TEST(MainWindowLayout, ThePanelIsTheStripTheWorkAreaLeavesOut)
{
    struct Case {
        PixelRect workArea;
        TaskBarEdge edge;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, TaskBarEdge::Bottom, 0, 1040, 1920, 1080},
        {{0, 28, 1920, 1052}, TaskBarEdge::Top, 0, 0, 1920, 28},
        {{60, 0, 1860, 1080}, TaskBarEdge::Left, 0, 0, 60, 1080},
        {{0, 0, 1850, 1080}, TaskBarEdge::Right, 1850, 0, 1920, 1080},
        // A top bar and a wider dock at the bottom: the dock counts.
        {{0, 28, 1920, 992}, TaskBarEdge::Bottom, 0, 1020, 1920, 1080},
        {{0, 0, 1920, 1080}, TaskBarEdge::Bottom, 0, 1080, 1920, 1080},
    };
    for (const Case& c : cases) {
        const TaskBar bar = TaskBarFromWorkArea(kScreenW, kScreenH, c.workArea);
        EXPECT_EQ(bar.Edge, c.edge);
        EXPECT_EQ(bar.Left, c.left);
        EXPECT_EQ(bar.Top, c.top);
        EXPECT_EQ(bar.Right, c.right);
        EXPECT_EQ(bar.Bottom, c.bottom);
        EXPECT_FALSE(bar.AutoHide);
    }
}

TEST(MainWindowLayout, TaskBarButtonTwiceReturnsToFullScreen)
{
    struct Case {
        TaskBar bar;
        PixelRect roomLeft;
    };
    const Case cases[] = {
        {Bar(TaskBarEdge::Bottom, 0, 1040, 1920, 1080), {0, 0, 1920, 1040}},
        {Bar(TaskBarEdge::Top, 0, 0, 1920, 40), {0, 40, 1920, 1040}},
        {Bar(TaskBarEdge::Left, 0, 0, 60, 1080), {60, 0, 1860, 1080}},
        {Bar(TaskBarEdge::Right, 1860, 0, 1920, 1080), {0, 0, 1860, 1080}},
    };
    const PixelRect full{0, 0, kScreenW, kScreenH};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bar.Edge));
        const TaskBarToggle first = ToggleTaskBarRoom("", full, kScreenW, kScreenH, c.bar);
        EXPECT_TRUE(first.Changed);
        EXPECT_EQ(first.Window, c.roomLeft);
        EXPECT_EQ(first.Tag, "1");
        EXPECT_EQ(first.WindowLayout2, 5);
        const TaskBarToggle second = ToggleTaskBarRoom(first.Tag, first.Window, kScreenW, kScreenH, c.bar);
        EXPECT_EQ(second.Window, full);
        EXPECT_EQ(second.Tag, "");
        EXPECT_EQ(second.WindowLayout2, 0);
    }
}

TEST(MainWindowLayout, TaskBarButtonDoesNothingForAHiddenBar)
{
    const TaskBarToggle toggle = ToggleTaskBarRoom("", {0, 0, 1920, 1080}, kScreenW, kScreenH,
                                                   Bar(TaskBarEdge::Bottom, 0, 1040, 1920, 1080, true));
    EXPECT_FALSE(toggle.Changed);
    EXPECT_EQ(toggle.Window, (PixelRect{0, 0, 1920, 1080}));
}

TEST(MainWindowLayout, BarPartsOnAResize)
{
    // A 1280-pixel screen at 15 twips per pixel: the window 19200 twips wide, the left strip 10000 high
    // with a logo 3000 high, the bottom bar as wide as the window with a 4000-twip coordinate frame.
    const BarLayout layout = ComputeBarLayout(19200, 10000, 3000, 19200, 4000, 15);
    EXPECT_DOUBLE_EQ(layout.TopBarWidth, 19200);
    EXPECT_DOUBLE_EQ(layout.PictureTopHeight, 1200);
    EXPECT_DOUBLE_EQ(layout.PictureLeftWidth, 795);
    EXPECT_DOUBLE_EQ(layout.LogoLeft, -1);
    EXPECT_DOUBLE_EQ(layout.LogoTop, 7030);
    EXPECT_DOUBLE_EQ(layout.CoordinatesLeft, 15140);
    EXPECT_DOUBLE_EQ(layout.CoordinatesTop, 30);
    EXPECT_DOUBLE_EQ(layout.MenuLeft, 60);
    EXPECT_DOUBLE_EQ(layout.InputsFrameLeft, 14300);
    EXPECT_DOUBLE_EQ(layout.MenusTop, 510);
    // At 10 twips per pixel the pixel-sized parts keep their pixels: 80 and 53 pixels, 34 pixels down.
    const BarLayout dense = ComputeBarLayout(12800, 10000, 3000, 12800, 4000, 10);
    EXPECT_DOUBLE_EQ(dense.PictureTopHeight, 800);
    EXPECT_DOUBLE_EQ(dense.PictureLeftWidth, 530);
    EXPECT_DOUBLE_EQ(dense.MenusTop, 340);
    EXPECT_DOUBLE_EQ(dense.InputsFrameLeft, 7900);
    // A window narrower than the screen keeps the inputs frame 4900 twips from its own right edge: at 800
    // pixels the frame (322 pixels wide) starts at 800 - 326.7 pixels and ends inside the window.
    const BarLayout narrow = ComputeBarLayout(12000, 7000, 3000, 12000, 4000, 15);
    EXPECT_DOUBLE_EQ(narrow.InputsFrameLeft, 7100);
}
