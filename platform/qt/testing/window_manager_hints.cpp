/*
 * Reads the size hints and Motif hints of a form's native window straight from the X server,
 * through the toolkit's own xcb connection. Words fetches a property's raw 32-bit words, and
 * windowManagerHints decodes them. A build without xcb, a missing widget or a widget with no
 * native window returns the defaults with onTheXServer false.
 */
#include "platform/qt/testing/window_manager_hints.h"

#include "platform/qt/window_qt.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(KIV_PLATFORM_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform::testing {

#if defined(KIV_PLATFORM_HAS_XCB)
namespace {

std::vector<std::uint32_t> Words(xcb_connection_t* c, xcb_window_t window, const std::string& name)
{
    std::vector<std::uint32_t> words;
    // only_if_exists is 1, so the atom is never created here. An atom no client has interned comes
    // back as NONE, and the result is empty.
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom) return words;
    const xcb_atom_t a = atom->atom;
    std::free(atom);
    if (a == XCB_ATOM_NONE) return words;
    // At most 32 words are read from offset 0, whatever the property's type. An absent property
    // gives a zero-length value and so an empty vector.
    if (auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 32), nullptr)) {
        const int length = xcb_get_property_value_length(reply);
        // The value length is in bytes. A trailing partial word is dropped.
        words.resize(static_cast<std::size_t>(length / 4));
        std::memcpy(words.data(), xcb_get_property_value(reply), words.size() * 4);
        std::free(reply);
    }
    return words;
}

}  // namespace
#endif

WindowManagerHints windowManagerHints(const Form& form)
{
    WindowManagerHints hints;
#if defined(KIV_PLATFORM_HAS_XCB)
    const QWidget* w = form.impl().widget;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!w || !x11 || !x11->connection() || !w->internalWinId()) return hints;
    xcb_connection_t* c = x11->connection();
    const auto window = static_cast<xcb_window_t>(w->internalWinId());
    hints.onTheXServer = true;
    // WM_NORMAL_HINTS: flags, x, y, width, height, min width, min height, max width, max height, ...
    const std::vector<std::uint32_t> normal = Words(c, window, "WM_NORMAL_HINTS");
    // With fewer than 9 words, the size fields keep their defaults.
    if (normal.size() >= 9) {
        // These are the ICCCM size-hint flags: 16 marks a minimum size, 32 a maximum.
        hints.hasMinimum = (normal[0] & 16) != 0;
        hints.hasMaximum = (normal[0] & 32) != 0;
        // Both sizes are read even when their flag is clear. HoldsSize checks the flags before
        // trusting them.
        hints.minimum = {static_cast<int>(normal[5]), static_cast<int>(normal[6])};
        hints.maximum = {static_cast<int>(normal[7]), static_cast<int>(normal[8])};
    }
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    const std::vector<std::uint32_t> motif = Words(c, window, "_MOTIF_WM_HINTS");
    if (motif.size() >= 3) {
        // Motif flag bit 1 says the functions word is given, and bit 2 says the decorations word
        // is.
        hints.hasFunctions = (motif[0] & 1) != 0;
        hints.hasDecorations = (motif[0] & 2) != 0;
        hints.functions = motif[1];
        hints.decorations = motif[2];
    }
#else
    (void)form;
#endif
    return hints;
}

}  // namespace platform::testing
