// Where Kiv1's main window stands at start, without windows: the stored size "Xpixel" x "Ypixel" when
// "Kiv4MinPix" is 1, else the screen less the task bar when "TaskBar" is 1, else the whole screen.
#pragma once

#include "platform/qt/main_window_placement.h"

namespace kiv1 {

// The stored size is held to what the 16-bit screen size takes and to what leaves the canvas room below
// the tool frames and beside the left frames.
inline constexpr int MinStoredWidth = 320, MinStoredHeight = 240, MaxStoredSize = 32767;

// The window's rectangle at start (pixels).
platform::PixelRect PlaneStartPlacement(const platform::MainWindowSettings& settings, int screenWidth, int screenHeight,
                                        const platform::TaskBar& bar);

// The logo strip's height as designed (pixels).
inline constexpr int PlaneLogoStripHeight = 317;

// Where the logo strip stands at the foot of the left edge (pixels).
struct LogoStripPlace {
    int Top = 0;
    int Height = 0;
    bool Shown = false;
};

// The strip's foot lies `overhang` pixels below the window's last row, as designed; its top lies
// `fullHeight` above that, but never above `keysBottom` (the foot of the keys along the left edge) or
// the window's top: on a low window the strip is shorter, and it is hidden when it has no room for its
// logo picture (`pictureHeight`).
LogoStripPlace PlaneLogoStripPlace(int windowHeight, int keysBottom, int fullHeight, int overhang, int pictureHeight);

}  // namespace kiv1
