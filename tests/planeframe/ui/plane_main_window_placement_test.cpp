// Where Kiv1's main window stands at start, from the settings and the desktop's task bar.
#include "planeframe/ui/plane_main_window_placement.h"

#include <gtest/gtest.h>

namespace kiv1 {
namespace {

using platform::PixelRect;
using platform::TaskBar;
using platform::TaskBarEdge;

// Builds settings with a default stored size of 1024 × 768 unless x and y are given.
platform::MainWindowSettings Settings(int fixed, int taskBar, int x = 1024, int y = 768)
{
    platform::MainWindowSettings s;
    s.FixedSizeMode = fixed;
    s.TaskBarMode = taskBar;
    s.Xpixel = x;
    s.Ypixel = y;
    return s;
}

// With fixed-size mode 1, the window takes the stored size at the origin, whatever the task-bar
// mode.
TEST(PlaneStartPlacement, StoredSizeWinsOverTheTaskBar)
{
    const TaskBar bottom{TaskBarEdge::Bottom, 0, 738, 1024, 768};
    EXPECT_EQ(PlaneStartPlacement(Settings(1, 1, 800, 600), 1024, 768, bottom), (PixelRect{0, 0, 800, 600}));
    EXPECT_EQ(PlaneStartPlacement(Settings(1, 0, 800, 600), 1024, 768, bottom), (PixelRect{0, 0, 800, 600}));
}

// In task-bar mode 1 the screen is cut at the bar's edge: a bottom bar at 738 leaves height 738,
// and a left bar 60 wide gives x 60 and width 1024 − 60 = 964. An auto-hiding bar, or task-bar
// mode 0, leaves the whole screen.
TEST(PlaneStartPlacement, TaskBarIsLeftFreeAtItsEdge)
{
    EXPECT_EQ(PlaneStartPlacement(Settings(0, 1), 1024, 768, {TaskBarEdge::Bottom, 0, 738, 1024, 768}),
              (PixelRect{0, 0, 1024, 738}));
    EXPECT_EQ(PlaneStartPlacement(Settings(0, 1), 1024, 768, {TaskBarEdge::Left, 0, 0, 60, 768}),
              (PixelRect{60, 0, 964, 768}));
    TaskBar hiding{TaskBarEdge::Bottom, 0, 738, 1024, 768};
    hiding.AutoHide = true;
    EXPECT_EQ(PlaneStartPlacement(Settings(0, 1), 1024, 768, hiding), (PixelRect{0, 0, 1024, 768}));
    EXPECT_EQ(PlaneStartPlacement(Settings(0, 0), 1024, 768, {TaskBarEdge::Left, 0, 0, 60, 768}),
              (PixelRect{0, 0, 1024, 768}));
}

// Width 70000 is cut to MaxStoredSize and height −5 raised to MinStoredHeight; likewise width 10
// becomes MinStoredWidth and height 40000 becomes MaxStoredSize.
TEST(PlaneStartPlacement, StoredSizesAreHeldToWhatTheScreenSizeAndTheCanvasTake)
{
    const TaskBar none;
    // Beyond the 16-bit screen size, and too small to leave the canvas room below the tool frames.
    EXPECT_EQ(PlaneStartPlacement(Settings(1, 0, 70000, -5), 1024, 768, none),
              (PixelRect{0, 0, MaxStoredSize, MinStoredHeight}));
    EXPECT_EQ(PlaneStartPlacement(Settings(1, 0, 10, 40000), 1024, 768, none),
              (PixelRect{0, 0, MinStoredWidth, MaxStoredSize}));
}

// The reader answers three keys and returns the fallback for all others. "800.4px" is read as 800,
// and Ypixel falls back to the screen height 1024. Fixed mode 1 then places 800 × 1024 at the
// origin.
TEST(PlaneStartPlacement, SettingsAreReadAsLeadingNumbersWithScreenDefaults)
{
    const auto read = [](const std::string& key, const std::string& fallback) -> std::string {
        if (key == "Kiv4MinPix") return "1";
        if (key == "Xpixel") return "800.4px";
        if (key == "KIVlanguage") return "2";
        return fallback;
    };
    const platform::MainWindowSettings s = platform::ReadMainWindowSettings(read, 1280, 1024);
    EXPECT_EQ(s.FixedSizeMode, 1);
    EXPECT_EQ(s.Xpixel, 800);
    EXPECT_EQ(s.Ypixel, 1024);
    EXPECT_EQ(s.Language, 2);
    EXPECT_EQ(PlaneStartPlacement(s, 1280, 1024, {}), (PixelRect{0, 0, 800, 1024}));
}

}  // namespace
}  // namespace kiv1
