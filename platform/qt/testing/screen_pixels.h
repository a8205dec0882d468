// What the X server shows: the screen's pixels where a window lies, read from the root window, so that a
// test sees what reached the screen rather than what a window drew into its own buffers.
#pragma once

#include "platform/qt/surface.h"
#include "platform/qt/window.h"

namespace platform::testing {

// The screen's pixels in the window's rectangle (whatever covers the window shows too); an empty picture
// while the window is not shown.
Surface screenPixels(const Window& window);

} // namespace platform::testing
