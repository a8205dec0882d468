// What a form says to the window manager, read back from the X server for tests: the size hints
// (WM_NORMAL_HINTS) and the functions and decorations it asks for (_MOTIF_WM_HINTS).
#pragma once

#include <cstdint>

#include "platform/qt/geometry.h"
#include "platform/qt/window.h"

namespace platform::testing {

struct WindowManagerHints {
    bool onTheXServer = false;  // the form has a window on an X server, and the hints were read from there
    // WM_NORMAL_HINTS: the smallest and largest size, where given.
    bool hasMinimum = false, hasMaximum = false;
    Size minimum, maximum;
    // _MOTIF_WM_HINTS: where given, the functions offered (1 all, 2 resize, 4 move, 8 minimise, 16 maximise,
    // 32 close) and the decorations (2 border, 4 resize handles, 8 title, 16 menu, 32 minimise box,
    // 64 maximise box).
    bool hasFunctions = false, hasDecorations = false;
    std::uint32_t functions = 0, decorations = 0;

    // The window manager is told the form keeps `size`: smallest and largest size both that size.
    bool HoldsSize(Size size) const { return hasMinimum && hasMaximum && minimum == size && maximum == size; }
    bool AsksFor(std::uint32_t function) const { return !hasFunctions || (functions & 1) != 0 || (functions & function) != 0; }
};

WindowManagerHints windowManagerHints(const Form& form);

}  // namespace platform::testing
