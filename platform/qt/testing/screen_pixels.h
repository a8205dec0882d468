// What the X server shows: the screen's pixels where a window lies, read from the root window, so that a
// test sees what reached the screen rather than what a window drew into its own buffers.
#pragma once

#include "platform/qt/surface.h"
#include "platform/qt/window.h"

namespace platform::testing {

// The screen's pixels in the window's rectangle (whatever covers the window shows too); an empty picture
// while the window is not shown.
Surface screenPixels(const Window& window);

// The screen's pixels of a window once what it draws has reached the screen (95 % of them agree with the
// window's own picture): read at once, the picture can hold what lay under the window before it was painted.
// A window half covered by another never agrees whole and is read after `ms`.
Surface screenPixelsOnceDrawn(const Window& window, int ms = 2000);

} // namespace platform::testing
