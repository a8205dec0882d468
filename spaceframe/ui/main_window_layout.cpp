#include "spaceframe/ui/main_window_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/number_routines.h"

namespace kiv3d {
namespace {

int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

int SettingNumber(const std::string& text)
{
    const double value = platform::text::LeadingNumber(text);
    if (!std::isfinite(value)) return 0;
    return RoundToInt(std::clamp(value, -2147483648.0, 2147483647.0));
}

}  // namespace

TaskBar TaskBarFromWorkArea(int screenWidth, int screenHeight, const PixelRect& workArea)
{
    const int top = std::max(0, workArea.Top);
    const int bottom = std::max(0, screenHeight - (workArea.Top + workArea.Height));
    const int left = std::max(0, workArea.Left);
    const int right = std::max(0, screenWidth - (workArea.Left + workArea.Width));
    TaskBar bar;
    const int widest = std::max({top, bottom, left, right});
    if (widest == 0 || widest == bottom) {
        bar = {TaskBarEdge::Bottom, 0, screenHeight - bottom, screenWidth, screenHeight};
    } else if (widest == top) {
        bar = {TaskBarEdge::Top, 0, 0, screenWidth, top};
    } else if (widest == left) {
        bar = {TaskBarEdge::Left, 0, 0, left, screenHeight};
    } else {
        bar = {TaskBarEdge::Right, screenWidth - right, 0, screenWidth, screenHeight};
    }
    return bar;
}

MainWindowSettings ReadMainWindowSettings(const std::function<std::string(const std::string&, const std::string&)>& read,
                                          int screenWidth, int screenHeight)
{
    MainWindowSettings settings;
    settings.FixedSizeMode = SettingNumber(read("Kiv4MinPix", "0"));
    settings.TaskBarMode = SettingNumber(read("TaskBar", "0"));
    settings.Xpixel = SettingNumber(read("Xpixel", std::to_string(screenWidth)));
    settings.Ypixel = SettingNumber(read("Ypixel", std::to_string(screenHeight)));
    settings.Language = SettingNumber(read("KIVlanguage", "0"));
    return settings;
}

PixelRect StartPlacement(const MainWindowSettings& settings, int screenWidth, int screenHeight, const TaskBar& bar)
{
    PixelRect window{0, 0, screenWidth, screenHeight};
    if (settings.FixedSizeMode == 1) {
        const auto size = [](int wanted, int screen) { return wanted > 0 && wanted <= 32767 ? wanted : screen; };
        window.Width = size(settings.Xpixel, screenWidth);
        window.Height = size(settings.Ypixel, screenHeight);
    } else if (settings.TaskBarMode == 1 && !(bar.AutoHide) && bar.Width() > 0 && bar.Height() > 0) {
        const int w = bar.Width(), h = bar.Height();
        if (bar.Edge == TaskBarEdge::Top || bar.Edge == TaskBarEdge::Bottom) {
            const int d = RoundToInt(static_cast<double>(h) * window.Width / w);
            window.Height -= d;
            if (bar.Edge == TaskBarEdge::Top) window.Top = d;
        } else {
            const int d = RoundToInt(static_cast<double>(w) * window.Height / h);
            window.Width -= d;
            if (bar.Edge == TaskBarEdge::Left) window.Left = d;
        }
    }
    return window;
}

TaskBarToggle ToggleTaskBarRoom(const std::string& tag, const PixelRect& window, int screenWidth, int screenHeight,
                                const TaskBar& bar)
{
    TaskBarToggle result;
    result.Window = window;
    if (bar.AutoHide) return result;
    result.Changed = true;
    const int w = bar.Width(), h = bar.Height();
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
        result.Tag = "1";
    } else {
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
                           double pictureBottomWidth, double coordinatesWidth, int screenPixelsWidth,
                           double twipsPerPixelX, double twipsPerPixelY)
{
    BarLayout layout;
    layout.TopBarWidth = windowWidth;
    layout.PictureTopHeight = 80 * twipsPerPixelY;
    layout.PictureLeftWidth = 795.0 / 15 * twipsPerPixelY;
    layout.LogoLeft = -1;
    layout.LogoTop = pictureLeftHeight - logoHeight + 30;
    layout.CoordinatesLeft = pictureBottomWidth - coordinatesWidth - 60;
    layout.CoordinatesTop = 30;
    layout.MenuLeft = 60;
    layout.InputsFrameLeft = screenPixelsWidth * twipsPerPixelX - 4900;
    layout.MenusTop = 510.0 / 15 * twipsPerPixelY;
    return layout;
}

}  // namespace kiv3d
