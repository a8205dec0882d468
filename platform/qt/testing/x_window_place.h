// Where a top-level window stands on the X server, and a place the toolkit is made to hold for it for a moment,
// for tests of what the program does with the places the toolkit reports.
#pragma once

#include <optional>

#include "platform/qt/geometry.h"

class QWidget;

namespace platform::testing {

// The screen place of the window's client area as the X server has it; none without an X server or a native
// window.
std::optional<Point> placeOnTheXServer(QWidget* window);

// Makes the toolkit take `at` as the window's place without moving it, as it does for a moment while a window
// manager frames a window, and has the window say it is framed by a frame of `left`, `right`, `top` and `bottom`
// pixels (_NET_FRAME_EXTENTS), as a window manager says. False without an X server.
bool holdAnotherPlaceInTheToolkit(QWidget* window, Point at, int left, int right, int top, int bottom);

}  // namespace platform::testing
