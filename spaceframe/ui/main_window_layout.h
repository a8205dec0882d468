// The arithmetic of Kiv3D's main window, without windows: its size and place from the per-user settings
// and the desktop's task bar, the task-bar button's toggle, and the places of the bars' parts on a resize.
// On Linux the "task bar" is the desktop's panels: the strip of the screen that the work area leaves out.
#pragma once

#include <functional>
#include <string>

namespace kiv3d {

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

// The window at start, in pixels: the whole screen, the fixed size of the settings, or the screen less the
// task bar. A fixed size that is not positive, or larger than a 16-bit size holds, takes the screen's.
PixelRect StartPlacement(const MainWindowSettings& settings, int screenWidth, int screenHeight, const TaskBar& bar);

// The task-bar button: from `tag` ("1" room left for the bar, "" full screen) to the other state.
struct TaskBarToggle {
    bool Changed = false;  // false: the bar hides itself, nothing changes
    PixelRect Window;
    int WindowLayout2 = 0;  // the view-focus state the views read: 5 with room left, else 0
    std::string Tag;
};
TaskBarToggle ToggleTaskBarRoom(const std::string& tag, const PixelRect& window, int screenWidth, int screenHeight,
                                const TaskBar& bar);

// The bars' parts after a resize, in twips.
struct BarLayout {
    double TopBarWidth = 0;
    double PictureTopHeight = 0;
    double PictureLeftWidth = 0;
    double LogoLeft = 0, LogoTop = 0;
    double CoordinatesLeft = 0, CoordinatesTop = 0;
    double MenuLeft = 0;         // Frame(2), Frame(3)
    double InputsFrameLeft = 0;  // Frame(4)
    double MenusTop = 0;         // Frame(2), Frame(3), Frame(4)
};
BarLayout ComputeBarLayout(double windowWidth, double pictureLeftHeight, double logoHeight,
                           double pictureBottomWidth, double coordinatesWidth, int screenPixelsWidth,
                           double twipsPerPixelX, double twipsPerPixelY);

}  // namespace kiv3d
