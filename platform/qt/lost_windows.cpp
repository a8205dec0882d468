// Top-level windows whose native window another program destroyed (an X client may destroy any window on its
// display, as "xdotool windowclose" does). The toolkit is not told: it goes on drawing into a window that is no
// more, a main window is gone from the screen with its model out of reach, and a dialog keeps its owner
// disabled for good. See watchForLostWindows.
#include "platform/qt/lost_window_ids.h"
#include "platform/qt/window_qt.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <optional>

#if defined(KIV_PLATFORM_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform {

#if defined(KIV_PLATFORM_HAS_XCB)
namespace {

// The native windows destroyed under this program: the X server's errors about them (the toolkit still draws
// into them, unmaps and destroys them) say nothing the program has to hear, until the id names a window again.
LostWindowIds& lostWindows()
{
    static LostWindowIds lost;
    return lost;
}

// The window an event says was made, shown or changed: after a destroy, the server names an id so only once it
// has given it to a new window.
std::optional<xcb_window_t> windowInUse(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: return reinterpret_cast<const xcb_create_notify_event_t*>(event)->window;
    case XCB_MAP_NOTIFY: return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
    case XCB_REPARENT_NOTIFY: return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
    case XCB_CONFIGURE_NOTIFY: return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
    case XCB_EXPOSE: return reinterpret_cast<const xcb_expose_event_t*>(event)->window;
    case XCB_PROPERTY_NOTIFY: return reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
    default: return std::nullopt;
    }
}

// The native window the top-level `w` shows in now (none when it has none): the toolkit's own, which changes when
// it makes a new one for the widget.
xcb_window_t nativeWindowOf(const QWidget* w)
{
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? static_cast<xcb_window_t>(handle->winId()) : XCB_NONE;
}

// The top-level widget whose native window is `window`, if any.
QWidget* topLevelOfNativeWindow(xcb_window_t window)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (nativeWindowOf(top) == window) return top;
    return nullptr;
}

// Says to the window manager that the shown windows `w` owns stand over its new native window (WM_TRANSIENT_FOR
// named the window destroyed).
void ownedWindowsStandOver(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_window_t owner = nativeWindowOf(w);
    if (!x11 || !x11->connection() || owner == XCB_NONE) return;
    for (QObject* child : w->children()) {
        auto* owned = qobject_cast<QWidget*>(child);
        const xcb_window_t ownedWindow = owned && owned->isWindow() && owned->isVisible() ? nativeWindowOf(owned) : XCB_NONE;
        if (ownedWindow == XCB_NONE) continue;
        xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, ownedWindow, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &owner);
    }
    xcb_flush(x11->connection());
}

// Shows the form `w` again in a new native window, where it stood, with what it owns over it and the keyboard;
// it stays the form it was (opened when it was, no close or open for its program to hear of).
void showInNewWindow(QWidget* w)
{
    Window* form = windowOfWidget(w);
    if (!form) return;
    Window::Impl& impl = form->impl();
    const QRect at = w->geometry();
    impl.remakingWindow = true;
    w->hide();
    if (QWindow* handle = w->windowHandle()) handle->destroy();
    w->setGeometry(at);
    w->show();
    impl.remakingWindow = false;
    ownedWindowsStandOver(w);
    bringForwardWithOwnedWindows(w);
}

// What becomes of the top-level `w` whose native window was destroyed.
void windowLost(QWidget* w)
{
    const QPointer<QWidget> alive(w);
    Window* window = windowOfWidget(w);
    Form* form = window && window->impl().widget == w ? window->impl().form : nullptr;
    if (!form) {
        // The toolkit's own windows: a message box answers as its close box does (with the button Escape
        // presses: "No" of a Yes/No question, never a "Cancel" it does not offer, which its caller could take for
        // "Yes"), an input box as cancelled, anything else closes.
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
        else if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->close();
    } else if (w->parentWidget()) {
        // A dialog, page or tool window: closed as its close box closes it (its owner is enabled again and
        // takes the keyboard back); one that may not close now is shown again.
        form->unload();
    }
    // A main window stays open: it is shown again with the model it holds.
    if (!alive) return;
    if (w->isVisible()) {
        showInNewWindow(w);
    } else if (QWindow* handle = w->windowHandle()) {
        // Closed: its next show makes a new native window rather than map the one destroyed.
        handle->destroy();
    }
}

class LostWindowWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind == 0) {
            // An error: one about a window destroyed under the program is expected.
            const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
            return lostWindows().Holds(error->resource_id);
        }
        if (const std::optional<xcb_window_t> inUse = windowInUse(event)) {
            lostWindows().InUseAgain(*inUse);
            return false;
        }
        if (kind != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        // The toolkit's own windows it destroyed are no longer a widget's: only another program's destroy of a
        // window still in use comes here with a widget.
        QWidget* top = topLevelOfNativeWindow(destroyed->window);
        if (!top) return false;
        lostWindows().Destroyed(destroyed->window);
        // Dealt with once the event has been handled: the program's handlers run outside the toolkit's event
        // reading.
        QTimer::singleShot(0, top, [alive = QPointer<QWidget>(top), id = destroyed->window] {
            if (alive && nativeWindowOf(alive) == id) windowLost(alive);
        });
        return false;
    }
};

}  // namespace

void watchForLostWindows()
{
    static LostWindowWatch* watch = nullptr;
    if (watch || !qApp) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    watch = new LostWindowWatch;
    qApp->installNativeEventFilter(watch);
}

#else

void watchForLostWindows() {}

#endif

}  // namespace platform
