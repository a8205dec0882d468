/*
 * Picks the main window's start rectangle from the stored settings: a stored size at the origin,
 * the screen beside the task bar, or the whole screen.
 */
#include "planeframe/ui/plane_main_window_placement.h"

#include <algorithm>

namespace kiv1 {

platform::PixelRect PlaneStartPlacement(const platform::MainWindowSettings& settings, int screenWidth, int screenHeight,
                                        const platform::TaskBar& bar)
{
    // Fixed-size mode wins over the task-bar mode; a stored width of 100 becomes 320, and 40000
    // becomes 32767.
    if (settings.FixedSizeMode == 1)
        return {0, 0, std::clamp(settings.Xpixel, MinStoredWidth, MaxStoredSize),
                std::clamp(settings.Ypixel, MinStoredHeight, MaxStoredSize)};
    if (settings.TaskBarMode == 1) return platform::ScreenBesideTaskBar(screenWidth, screenHeight, bar);
    return {0, 0, screenWidth, screenHeight};
}

}  // namespace kiv1
