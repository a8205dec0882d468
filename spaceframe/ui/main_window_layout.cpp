/*
 * Computes the main window's placement in pixels and the positions of its bar parts in twips, as
 * pure arithmetic on the settings, the screen size and the task bar's geometry. StartPlacement
 * picks the window at start. ToggleTaskBarRoom switches between full screen and leaving room for
 * the bar, returning the new window together with the tag and layout value to keep.
 * ComputeBarLayout places the bar parts after a resize.
 */
#include "spaceframe/ui/main_window_layout.h"

namespace kiv3d {

PixelRect StartPlacement(const MainWindowSettings& settings, int screenWidth, int screenHeight, const TaskBar& bar)
{
    PixelRect window{0, 0, screenWidth, screenHeight};
    // A fixed size takes precedence over task-bar mode, and the window stays at 0,0. For example,
    // on a 1920-pixel screen, an Xpixel of 1024 gives a width of 1024, while 0 or 40000 falls back
    // to 1920.
    if (settings.FixedSizeMode == 1) {
        const auto size = [](int wanted, int screen) { return wanted > 0 && wanted <= 32767 ? wanted : screen; };
        window.Width = size(settings.Xpixel, screenWidth);
        window.Height = size(settings.Ypixel, screenHeight);
    } else if (settings.TaskBarMode == 1) {
        window = platform::ScreenBesideTaskBar(screenWidth, screenHeight, bar);
    }
    return window;
}

TaskBarToggle ToggleTaskBarRoom(const std::string& tag, const PixelRect& window, int screenWidth, int screenHeight,
                                const TaskBar& bar)
{
    TaskBarToggle result;
    result.Window = window;
    // An auto-hiding bar needs no room, so Changed stays false and the window comes back as given.
    if (bar.AutoHide) return result;
    result.Changed = true;
    const int w = bar.Width(), h = bar.Height();
    // Any tag other than "1", the empty tag included, counts as full screen and switches to
    // leaving room. For example, a 40-pixel bar at the bottom of a 1080-pixel screen gives a top
    // of 0 and a height of 1040.
    if (tag != "1") {
        switch (bar.Edge) {
        case TaskBarEdge::Left:
            result.Window.Left = w;
            result.Window.Width = screenWidth - w;
            break;
        case TaskBarEdge::Top:
            result.Window.Top = h;
            result.Window.Height = screenHeight - h;
            break;
        case TaskBarEdge::Right:
            result.Window.Left = 0;
            result.Window.Width = screenWidth - w;
            break;
        case TaskBarEdge::Bottom:
            result.Window.Top = 0;
            result.Window.Height = screenHeight - h;
            break;
        }
        result.WindowLayout2 = 5;
        // Built and moved in: assigning the literal trips a false -Wrestrict of GCC 12 on the inlined copy.
        result.Tag = std::string("1");
    } else {
        // On the way back to full screen, only the dimension along the bar's edge is restored; the
        // other keeps its value from `window`.
        result.Window.Left = 0;
        result.Window.Top = 0;
        if (bar.Edge == TaskBarEdge::Left || bar.Edge == TaskBarEdge::Right)
            result.Window.Width = screenWidth;
        else
            result.Window.Height = screenHeight;
        result.WindowLayout2 = 0;
        result.Tag.clear();
    }
    return result;
}

BarLayout ComputeBarLayout(double windowWidth, double pictureLeftHeight, double logoHeight,
                           double pictureBottomWidth, double coordinatesWidth, double twipsPerPixelY)
{
    BarLayout layout;
    layout.TopBarWidth = windowWidth;
    layout.PictureTopHeight = 80 * twipsPerPixelY;
    // This is 53 times twipsPerPixelY.
    layout.PictureLeftWidth = 795.0 / 15 * twipsPerPixelY;
    layout.LogoLeft = -1;
    // Places the logo's bottom 30 twips below the bottom of the left picture.
    layout.LogoTop = pictureLeftHeight - logoHeight + 30;
    // Puts the coordinates' right edge 60 twips inside the bottom picture's. For example, a width
    // of 12000 and a coordinates width of 3000 give a left of 8940.
    layout.CoordinatesLeft = pictureBottomWidth - coordinatesWidth - 60;
    layout.CoordinatesTop = 30;
    layout.MenuLeft = 60;
    // 4900 twips from the window's right edge, so that a window narrower than the screen keeps the frame.
    layout.InputsFrameLeft = windowWidth - 4900;
    layout.MenusTop = 510.0 / 15 * twipsPerPixelY;
    return layout;
}

}  // namespace kiv3d
