// Where Kiv1's main window stands at start, without windows: the stored size "Xpixel" x "Ypixel" when
// "Kiv4MinPix" is 1, else the screen less the task bar when "TaskBar" is 1, else the whole screen.
#pragma once

#include "controls/logo_strip_place.h"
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

// Where the logo strip stands at the foot of the left edge: the rule both programs share.
using controls::LogoStripPlace;
using controls::PlaceLogoStrip;

}  // namespace kiv1
