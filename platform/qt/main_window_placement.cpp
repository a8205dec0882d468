#include "platform/qt/main_window_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/text/number_routines.h"

namespace platform {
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
    settings.Language = LanguageFlagOf(read("KIVlanguage", "0"));
    return settings;
}

int LanguageFlagOf(const std::string& setting) { return SettingNumber(setting); }

PixelRect ScreenBesideTaskBar(int screenWidth, int screenHeight, const TaskBar& bar)
{
    PixelRect window{0, 0, screenWidth, screenHeight};
    if (bar.AutoHide || bar.Width() <= 0 || bar.Height() <= 0) return window;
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
    return window;
}

}  // namespace platform
