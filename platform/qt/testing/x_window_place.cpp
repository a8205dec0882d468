/*
 * Reports a top-level window's client-area place as the X server has it, and makes the toolkit
 * believe another place. holdAnotherPlaceInTheToolkit writes _NET_FRAME_EXTENTS on the window and
 * sends the window a ConfigureNotify carrying that place, without any request that moves the
 * window. Both work only with an xcb build, a live X11 connection and a native window.
 */
#include "platform/qt/testing/x_window_place.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/qt/window_qt.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(KIV_PLATFORM_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform::testing {

#if defined(KIV_PLATFORM_HAS_XCB)
namespace {

xcb_connection_t* connectionOf(QWidget* window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // A missing X11 interface or connection, a null widget, or a widget without a native id all
    // give nullptr.
    if (!x11 || !x11->connection() || !window || !window->internalWinId()) return nullptr;
    return x11->connection();
}

}  // namespace
#endif

std::optional<Point> placeOnTheXServer(QWidget* window)
{
    // A null window returns nullopt without asking the platform.
    const std::optional<QPoint> at = window ? platform::placeOnTheXServer(window) : std::nullopt;
    if (!at) return std::nullopt;
    return Point{at->x(), at->y()};
}

bool holdAnotherPlaceInTheToolkit(QWidget* window, Point at, int left, int right, int top, int bottom)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    xcb_connection_t* c = connectionOf(window);
    if (!c) return false;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const char* name = "_NET_FRAME_EXTENTS";
    // only_if_exists is 0 here, so the atom is created if no client has made it yet.
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom) return false;
    // The EWMH order for _NET_FRAME_EXTENTS is left, right, top, bottom, as four CARDINALs.
    const std::uint32_t extents[4] = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(right),
                                      static_cast<std::uint32_t>(top), static_cast<std::uint32_t>(bottom)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom->atom, XCB_ATOM_CARDINAL, 32, 4, extents);
    std::free(atom);
    // A configure notice sent by another client: the toolkit takes its place as the window's place on the screen.
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    // The X protocol carries x and y as 16-bit signed values and the size as 16-bit unsigned
    // values.
    notice.x = static_cast<std::int16_t>(at.x);
    notice.y = static_cast<std::int16_t>(at.y);
    notice.width = static_cast<std::uint16_t>(window->width());
    notice.height = static_cast<std::uint16_t>(window->height());
    // The event goes to the window itself, without propagation, and reaches the clients that
    // select structure notifications on it.
    xcb_send_event(c, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
    // The flush makes the requests leave at once rather than at the toolkit's next flush.
    xcb_flush(c);
    return true;
#else
    (void)window, (void)at, (void)left, (void)right, (void)top, (void)bottom;
    // Without xcb, nothing is changed.
    return false;
#endif
}

}  // namespace platform::testing
