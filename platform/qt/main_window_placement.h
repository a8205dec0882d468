// Where a program's main window stands at start, without windows: the per-user settings that size it, and
// the desktop's "task bar". On Linux the task bar is the desktop's panels: the strip of the screen that the
// work area leaves out. Both programs' main windows place themselves by these rules.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class TaskBarEdge { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// The task bar's rectangle in screen pixels (right and bottom exclusive) and its edge.
struct TaskBar {
    TaskBarEdge Edge = TaskBarEdge::Bottom;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool AutoHide = false;  // the desktop panels have no such state: always false there
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The panel strip between the screen and its work area: the widest of the four margins the work area
// leaves (ties: bottom, top, left, right). No margin gives an empty bar at the bottom edge.
TaskBar TaskBarFromWorkArea(int screenWidth, int screenHeight, const PixelRect& workArea);

// The settings that place the window, each the whole number of its text's leading number.
struct MainWindowSettings {
    int FixedSizeMode = 0;  // "Kiv4MinPix"
    int TaskBarMode = 0;    // "TaskBar"
    int Xpixel = 0;         // "Xpixel" (default: the screen width)
    int Ypixel = 0;         // "Ypixel" (default: the screen height)
    int Language = 0;       // "KIVlanguage"
};
// Reads the settings through `read(key, fallback)`; a text without a leading number counts as 0.
MainWindowSettings ReadMainWindowSettings(const std::function<std::string(const std::string&, const std::string&)>& read,
                                          int screenWidth, int screenHeight);

// The language the setting "KIVlanguage" chooses, as every part of both programs reads it (a second start of
// Kiv1 too): the whole number of its leading number, 0 (also no number, no setting) Turkish and any other
// number English; the programs' LanguageFlag.
int LanguageFlagOf(const std::string& setting);
// Whether that language is English.
inline bool EnglishChosenBy(const std::string& setting) { return LanguageFlagOf(setting) != 0; }

// The whole screen less the task bar: a bar at the top or bottom takes h = screen width · (bar height / bar
// width) off the height (and moves the window down by it at the top); one at the left or right edge takes
// w = screen height · (bar width / bar height) off the width. An auto-hiding or empty bar leaves the screen.
PixelRect ScreenBesideTaskBar(int screenWidth, int screenHeight, const TaskBar& bar);

}  // namespace platform
