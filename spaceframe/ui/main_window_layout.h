// The arithmetic of Kiv3D's main window, without windows: its size and place from the per-user settings
// and the desktop's task bar, the task-bar button's toggle, and the places of the bars' parts on a resize.
// On Linux the "task bar" is the desktop's panels: the strip of the screen that the work area leaves out.
#pragma once

#include <string>

#include "platform/qt/main_window_placement.h"

namespace kiv3d {

// The task bar, the window rectangle and the settings are the platform layer's, shared with Kiv1.
using platform::MainWindowSettings;
using platform::PixelRect;
using platform::ReadMainWindowSettings;
using platform::TaskBar;
using platform::TaskBarEdge;
using platform::TaskBarFromWorkArea;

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

// The bars' parts after a resize, in twips. The inputs frame keeps its place from the window's right edge
// (at full screen the screen's, as designed). The logo strip's top is that of the full strip; the window
// shortens it where a low window would bring it over the keys (controls::PlaceLogoStrip).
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
                           double pictureBottomWidth, double coordinatesWidth, double twipsPerPixelY);

}  // namespace kiv3d
