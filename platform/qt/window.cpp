#include "platform/qt/window.h"
#include "platform/qt/region_qt.h"
#include "platform/qt/stacking_order.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/typing_pace_qt.h"
#include "platform/qt/window_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#if defined(KIV_PLATFORM_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {
constexpr const char* WindowProperty = "kivWindow";

QWidget* parentWidgetOf(Window* parent) { return parent ? parent->impl().widget.data() : nullptr; }

#if defined(KIV_PLATFORM_HAS_XCB)
// The atom the X server gives `name`; XCB_ATOM_NONE when it gives none.
xcb_atom_t internedAtom(xcb_connection_t* c, const char* name)
{
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr)) {
        atom = r->atom;
        std::free(r);
    }
    return atom;
}

// Sends the window manager a request about `window` (a client message of `type` with two numbers, to the root
// window), as a task bar or a pager sends it.
void askWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::uint32_t first,
                      std::uint32_t second)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = type;
    m.data.data32[0] = first;
    m.data.data32[1] = second;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}
#endif
} // namespace

// ---- conversions -------------------------------------------------------------

Qt::CursorShape toQtCursor(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Cross: return Qt::CrossCursor;
    case MousePointer::IBeam: return Qt::IBeamCursor;
    case MousePointer::Size:
    case MousePointer::SizeAll: return Qt::SizeAllCursor;
    case MousePointer::SizeNESW: return Qt::SizeBDiagCursor;
    case MousePointer::SizeNS: return Qt::SizeVerCursor;
    case MousePointer::SizeNWSE: return Qt::SizeFDiagCursor;
    case MousePointer::SizeWE: return Qt::SizeHorCursor;
    case MousePointer::UpArrow: return Qt::UpArrowCursor;
    case MousePointer::Hourglass: return Qt::WaitCursor;
    case MousePointer::NoDrop: return Qt::ForbiddenCursor;
    case MousePointer::ArrowHourglass: return Qt::BusyCursor;
    case MousePointer::ArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

std::int16_t toKeyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::int16_t>(KeyCode::F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return KeyCode::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Control;
    case Qt::Key_Alt: return KeyCode::Menu;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

std::int16_t toShiftState(Qt::KeyboardModifiers m)
{
    std::int16_t s = 0;
    if (m & Qt::ShiftModifier)
        s |= ShiftState::Shift;
    if (m & Qt::ControlModifier)
        s |= ShiftState::Ctrl;
    if (m & Qt::AltModifier)
        s |= ShiftState::Alt;
    return s;
}

std::int16_t toMouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

std::int16_t toMouseButtons(Qt::MouseButtons b)
{
    std::int16_t s = 0;
    if (b & Qt::LeftButton)
        s |= MouseButton::Left;
    if (b & Qt::RightButton)
        s |= MouseButton::Right;
    if (b & Qt::MiddleButton)
        s |= MouseButton::Middle;
    return s;
}

Window* windowOfWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(WindowProperty);
        if (v.isValid())
            return static_cast<Window*>(v.value<void*>());
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// ---- Impl --------------------------------------------------------------------

void Window::Impl::attach(QWidget* w, Window* o)
{
    owner = o;
    widget = w;
    w->setProperty(WindowProperty, QVariant::fromValue<void*>(o));
    w->setMouseTracking(true);
    surface.setChangeListener([this] { surfaceChanged(); });
    notifiedSize = {w->width(), w->height()};
    surface.resize(w->width(), w->height());
}

void Window::Impl::surfaceChanged()
{
    if (!drawsSurface || painting || updatePending || !widget)
        return;
    updatePending = true;
    widget->update();
}

void Window::Impl::sizeMayHaveChanged()
{
    if (!widget)
        return;
    const Size now{widget->width(), widget->height()};
    if (now == notifiedSize)
        return;
    notifiedSize = now;
    if (drawsSurface)
        surface.resize(now.width, now.height);
    if (owner && owner->onResize)
        owner->onResize();
}

// ---- event routing -----------------------------------------------------------

namespace {

// What the user does to a window: the mouse, the wheel, the keys and the close of its form.
bool isUserInput(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    case QEvent::Close:
        return e->spontaneous();
    default:
        return false;
    }
}

} // namespace

namespace {

// Counts the shows of forms that take the keyboard when shown, so that the latest one can be found.
unsigned long formsShown = 0;

// The form shown last of those that take the keyboard when shown and can take it now (shown, not minimised,
// enabled), other than `besides`; null when there is none.
QWidget* latestOpenDialog(const QWidget* besides)
{
    QWidget* latest = nullptr;
    unsigned long order = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* sw = dynamic_cast<SurfaceWidget*>(top);
        if (!sw || !sw->impl || top == besides || !sw->impl->takesFocusWhenShown) continue;
        if (!top->isVisible() || top->isMinimized() || !top->isEnabled()) continue;
        if (sw->impl->shownOrder > order) {
            order = sw->impl->shownOrder;
            latest = top;
        }
    }
    return latest;
}

// Hands the keyboard to the program's own top-level `to` at once and raises it. The program holds the keyboard
// (in one of its windows) and passes it on, as a program may on X; a request to the window manager alone may be
// refused as focus stealing. The raise follows the focus, so that the window manager takes it from the window
// that now has the keyboard.
void handKeyboardTo(QWidget* to)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(to->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
        to->raise();
        return;
    }
#endif
    to->raise();
    to->activateWindow();
}

// Gives the keyboard to the dialog or page open over the disabled top-level `disabled`, if any (see
// latestOpenDialog), `afterMs` after the event being handled.
void passKeyboardToOpenDialog(QWidget* disabled, int afterMs)
{
    QWidget* dialog = latestOpenDialog(disabled);
    if (!dialog) return;
    QPointer<QWidget> to(dialog);
    QTimer::singleShot(afterMs, dialog, [to] {
        if (!to || !to->isVisible() || !to->isEnabled() || to->isMinimized()) return;
        handKeyboardTo(to);
    });
}

// Notes that `form` (a form that takes the keyboard when shown) opens now: it counts as the latest form open,
// and the keyboard goes back, when it closes, to the form named for that (`keyboardReturnsTo`) or else to the
// window that has the keyboard now.
void noteOpened(Window::Impl& impl, QWidget* form)
{
    impl.shownOrder = ++formsShown;
    if (impl.keyboardReturnsTo && impl.keyboardReturnsTo != form)
        impl.focusReturnsTo = impl.keyboardReturnsTo;
    else if (QWidget* active = QApplication::activeWindow(); active != form)
        impl.focusReturnsTo = active;
}

// Return and Escape for the forms that set dialog keys: taken before the control with the focus sees them.
class DialogKeyFilter final : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool isReturn = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if ((!isReturn && ke->key() != Qt::Key_Escape) || ke->isAutoRepeat()) return false;
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        auto* w = qobject_cast<QWidget*>(receiver);
        if (!w || !w->isEnabled() || QApplication::activePopupWidget()) return false;
        auto* top = dynamic_cast<SurfaceWidget*>(w->window());
        if (!top || !top->impl || !top->isVisible()) return false;
        const std::function<void()> action = isReturn ? top->impl->onReturnKey : top->impl->onEscapeKey;
        if (!action) return false;
        action();
        return true;
    }
};

} // namespace

namespace {

// The frame the window manager put round the last framed form it showed.
QMargins lastFrameMargins;

// The frame the window manager has put round the top-level `w` (_NET_FRAME_EXTENTS), read from the X server
// as the manager set it; none when it has set none or there is no X server.
std::optional<QMargins> managerFrameOf(QWidget* w)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w->internalWinId()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    static xcb_atom_t extents = XCB_ATOM_NONE;
    if (extents == XCB_ATOM_NONE) extents = internedAtom(c, "_NET_FRAME_EXTENTS");
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->internalWinId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> m;
    if (reply && xcb_get_property_value_length(reply) == 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        m = QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
    }
    std::free(reply);
    return m;
#else
    (void)w;
    return std::nullopt;
#endif
}

} // namespace

std::optional<QPoint> placeOnTheXServer(QWidget* w)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w->internalWinId()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(w->internalWinId()), root, 0, 0), nullptr);
    if (!reply) return std::nullopt;
    const qreal ratio = w->devicePixelRatioF() > 0 ? w->devicePixelRatioF() : 1.0;
    const QPoint at(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
    std::free(reply);
    return at;
#else
    (void)w;
    return std::nullopt;
#endif
}

// The frame the window manager puts round the top-level `w`: the one it has set for it, else the one it put
// round the last framed form, else none.
QMargins frameMarginsOf(QWidget* w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint) return {};
    if (const std::optional<QMargins> m = managerFrameOf(w)) {
        if (!m->isNull()) lastFrameMargins = *m;
        return *m;
    }
    if (QWindow* h = w->windowHandle(); h && h->isExposed()) return h->frameMargins();
    return lastFrameMargins;
}

// Keeps the top-level `w`, frame and all, inside the available area of the screen it stands on: moved in from
// an edge it runs over, and, where it is larger than the area, its top left at the area's top left (so that its
// caption bar is in reach) and, when `mayResize` and the user may resize it or it lays itself out again (it has
// onResize), made as small as the area. (A size the program sets while the form is shown is its own choice:
// the form is only moved.)
void fitToScreen(QWidget* w, bool mayResize)
{
    if (!w || !w->isWindow() || w->isMinimized() || w->isMaximized() || w->isFullScreen()) return;
    const QMargins m = frameMarginsOf(w);
    // The place the X server has: as the window manager frames a window, the toolkit holds for a moment the
    // window's place within its frame as its place on the screen, and a message box standing over its window was
    // thought to be past the screen's corner and moved into that corner.
    QRect client = w->geometry();
    const QPoint heldByTheToolkit = client.topLeft();
    if (w->isVisible())
        if (const std::optional<QPoint> at = placeOnTheXServer(w)) client.moveTopLeft(*at);
    QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen) screen = w->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return;
    QSize size = client.size();
    const bool fixed = w->minimumSize() == w->maximumSize();
    const Window* form = windowOfWidget(w);
    if (mayResize && (!fixed || (form && form->onResize))) {
        const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
        if (size.width() > room.width() || size.height() > room.height()) {
            if (fixed) {
                // A form of fixed size that lays itself out again keeps a fixed size, the one it fits in.
                size = size.boundedTo(room);
                w->setFixedSize(size);
            } else {
                size = size.boundedTo(room).expandedTo(w->minimumSize());
                w->resize(size);
            }
        }
    }
    const QRect frame(client.left() - m.left(), client.top() - m.top(), size.width() + m.left() + m.right(),
                      size.height() + m.top() + m.bottom());
    int dx = 0, dy = 0;
    if (frame.right() > area.right()) dx = area.right() - frame.right();
    if (frame.left() + dx < area.left()) dx = area.left() - frame.left();
    if (frame.bottom() > area.bottom()) dy = area.bottom() - frame.bottom();
    if (frame.top() + dy < area.top()) dy = area.top() - frame.top();
    if (dx != 0 || dy != 0) w->move(w->pos() + (client.topLeft() - heldByTheToolkit) + QPoint(dx, dy));
}

void fitAgainOnceFramed(QWidget* w, std::function<void()> fit)
{
    if (w->windowFlags() & Qt::FramelessWindowHint) return;
    // Qt learns the frame once the window is on the screen; the window's native window may change on the way,
    // as when its frame changes, so it is asked again each time. Looked for at most two seconds.
    auto* poll = new QTimer(w);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, w, [w, poll, fit = std::move(fit), ticks = 0]() mutable {
        const std::optional<QMargins> frame = managerFrameOf(w);
        QWindow* handle = w->windowHandle();
        const bool framed = frame ? !frame->isNull() : handle && handle->isExposed() && !handle->frameMargins().isNull();
        if (framed) fit();
        if (framed || !w->isVisible() || ++ticks >= 100) poll->deleteLater(), poll->stop();
    });
    poll->start();
}

namespace {

// Fits the form to its screen as it is shown, and again once the window manager has framed it.
void fitAsShown(QWidget* w)
{
    fitToScreen(w, true);
    fitAgainOnceFramed(w, [w] { fitToScreen(w, true); });
}

} // namespace

void giveFocusBack(QWidget* back, QWidget* gone, bool goneHeldIt)
{
    if (!back || !back->isVisible() || !back->isEnabled())
        return;
    // The window closed held the keyboard: it passes straight to `back`. Left to the window manager, it went to
    // the window first in the manager's own order, which after a minimise and restore was another program's
    // (raised over this program's window).
    if (goneHeldIt && !back->isMinimized()) {
        handKeyboardTo(back);
        return;
    }
    // Only where no window that takes input has the keyboard: a window the user went to meanwhile keeps it.
    QWidget* now = QApplication::activeWindow();
    if (now && now != gone && now->isVisible() && now->isEnabled())
        return;
    back->activateWindow();
}

bool dispatchWindowEvent(Window::Impl* impl, QWidget* widget, QEvent* e)
{
    Window* w = impl ? impl->owner : nullptr;
    if (!w)
        return false;
    // A disabled window takes no input, nor does anything inside a disabled form (while an analysis runs, or
    // while a dialog or page has disabled its owner): the event is swallowed before any handler sees it.
    if (!widget->isEnabled() && isUserInput(e)) {
        if (e->type() == QEvent::Close)
            e->ignore();
        // A click on a window that an open dialog or page keeps disabled gives the keyboard back to that dialog,
        // where the user types, as a modal dialog's owner does.
        // (Once the window manager has given the keyboard to the window clicked, see ActivationChange.)
        if (e->type() == QEvent::MouseButtonPress && !widget->window()->isEnabled())
            passKeyboardToOpenDialog(widget->window(), 150);
        return true;
    }
    QPointer<QWidget> alive(widget);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        const auto button = toMouseButton(me->button());
        if (e->type() == QEvent::MouseButtonDblClick && button == MouseButton::Left) {
            impl->leftPressedHere = true;
            impl->afterDoubleClick = true;
            if (w->onDoubleClick)
                w->onDoubleClick();
            return true;
        }
        if (button == MouseButton::Left) {
            impl->leftPressedHere = true;
            impl->afterDoubleClick = false;
        }
        MouseEvent m{button, toShiftState(me->modifiers()), static_cast<float>(me->position().x()),
                     static_cast<float>(me->position().y())};
        if (w->onMouseDown)
            w->onMouseDown(m);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        const auto button = toMouseButton(me->button());
        MouseEvent m{button, toShiftState(me->modifiers()), static_cast<float>(me->position().x()),
                     static_cast<float>(me->position().y())};
        const bool inside = widget->rect().contains(me->position().toPoint());
        const bool click = button == MouseButton::Left && impl->leftPressedHere && !impl->afterDoubleClick && inside;
        if (button == MouseButton::Left) {
            impl->leftPressedHere = false;
            impl->afterDoubleClick = false;
        }
        if (w->onMouseUp)
            w->onMouseUp(m);
        if (click && alive && w->onClick)
            w->onClick();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        MouseEvent m{toMouseButtons(me->buttons()), toShiftState(me->modifiers()),
                     static_cast<float>(me->position().x()), static_cast<float>(me->position().y())};
        if (w->onMouseMove)
            w->onMouseMove(m);
        return true;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        WheelEvent m{we->angleDelta().y(), toShiftState(we->modifiers()), static_cast<float>(we->position().x()),
                     static_cast<float>(we->position().y())};
        if (w->onMouseWheel) {
            w->onMouseWheel(m);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return false; // focus moves; the windows never see Tab
        KeyEvent k{toKeyCode(ke->key()), toShiftState(ke->modifiers())};
        if (w->onKeyDown)
            w->onKeyDown(k);
        if (!alive)
            return true;
        if (w->onKeyPress && !ke->text().isEmpty() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            std::int16_t ascii = static_cast<std::int16_t>(ke->text().at(0).unicode());
            w->onKeyPress(ascii);
        }
        return impl->drawsSurface;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return false;
        KeyEvent k{toKeyCode(ke->key()), toShiftState(ke->modifiers())};
        if (w->onKeyUp)
            w->onKeyUp(k);
        return impl->drawsSurface;
    }
    case QEvent::Resize:
        impl->sizeMayHaveChanged();
        return false;
    case QEvent::Show:
        impl->updatePending = false;
        // Before the window is mapped (the toolkit writes its own hints whenever the form's flags change).
        if (impl->form && widget->isWindow() && !e->spontaneous())
            tellWindowManagerTheKind(widget, impl->kind);
        // Every form fits the screen it opens on.
        if (impl->form && widget->isWindow() && !e->spontaneous())
            fitAsShown(widget);
        // Shown again in a new native window: still the form it was, opened when it was.
        if (impl->remakingWindow)
            return false;
        if (impl->takesFocusWhenShown && widget->isWindow()) {
            // Shown again after a minimise (a spontaneous show): still opened when it was, and it takes the
            // keyboard only when it is the latest form open, so that a form opened earlier beside it does not
            // take the keyboard from the one opened after it.
            const bool restored = e->spontaneous();
            if (!restored)
                noteOpened(*impl, widget);
            if (!restored || latestOpenDialog(nullptr) == widget) {
                widget->raise();
                widget->activateWindow();
            }
        }
        if (w->onShow)
            w->onShow();
        return false;
    case QEvent::Hide:
        // Hidden only to be shown again in a new native window: it has not closed.
        if (impl->remakingWindow)
            return false;
        if (impl->takesFocusWhenShown && widget->isWindow() && impl->focusReturnsTo && !e->spontaneous()) {
            // Once the form is gone, the keyboard goes back to the window that had it before: a window
            // manager left to itself may give it to a window that is still disabled.
            QPointer<QWidget> back = impl->focusReturnsTo;
            impl->focusReturnsTo = nullptr;
            // Whether the form held the keyboard as it went (the window manager has not yet seen it go).
            const bool heldIt = QApplication::activeWindow() == widget;
            QTimer::singleShot(0, back, [back, gone = QPointer<QWidget>(widget), heldIt] {
                giveFocusBack(back, gone, heldIt);
            });
        }
        if (w->onHide)
            w->onHide();
        // Only a real close ends a modal form's wait: a minimised form (the window manager hides a dialog with
        // the window it stands over) is still open and still blocks the other windows until it is closed.
        if (alive && impl->modalLoop && widget->isWindow() && !e->spontaneous())
            impl->modalLoop->quit();
        return false;
    case QEvent::FocusIn:
        if (w->onGotFocus)
            w->onGotFocus();
        return false;
    case QEvent::FocusOut:
        if (w->onLostFocus)
            w->onLostFocus();
        return false;
    case QEvent::Close: {
        Form* form = impl->form;
        if (!form)
            return false;
        bool cancel = false;
        if (form->onQueryUnload)
            form->onQueryUnload(cancel);
        if (cancel) {
            e->ignore();
            return true;
        }
        e->accept();
        if (alive)
            widget->hide();
        if (alive && impl->form && impl->form->onUnload)
            impl->form->onUnload();
        return true;
    }
    case QEvent::ActivationChange:
        // The window manager gave the keyboard to a window that an open dialog keeps disabled: it goes on to
        // the dialog.
        if (impl->form && widget->isActiveWindow() && !widget->isEnabled())
            passKeyboardToOpenDialog(widget, 0);
        if (impl->form && widget->isActiveWindow() && impl->form->onActivate)
            impl->form->onActivate();
        return false;
    default:
        return false;
    }
}

// ---- SurfaceWidget -------------------------------------------------------------

SurfaceWidget::SurfaceWidget(Window::Impl* i, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), impl(i)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

SurfaceWidget::~SurfaceWidget()
{
    // Children made through this layer stop calling their owners once their widget goes.
    impl = nullptr;
}

bool SurfaceWidget::event(QEvent* e)
{
    if (impl && dispatchWindowEvent(impl, this, e))
        return true;
    return QWidget::event(e);
}

void SurfaceWidget::paintEvent(QPaintEvent*)
{
    if (!impl)
        return;
    impl->updatePending = false;
    if (impl->owner && impl->owner->onPaint) {
        impl->painting = true;
        impl->owner->onPaint();
        impl->painting = false;
    }
    QPainter p(this);
    p.drawImage(0, 0, impl->surface.impl().image);
}

// ---- Window --------------------------------------------------------------------

Window::Window(Window* parent) : impl_(std::make_unique<Impl>())
{
    auto* w = new SurfaceWidget(impl_.get(), parentWidgetOf(parent));
    w->setGeometry(0, 0, 0, 0); // a new window has no size until its host gives it one
    impl_->attach(w, this);
    impl_->surface.setFont(impl_->font);
    if (parent)
        w->show();
}

Window::Window(TopLevelTag) : impl_(std::make_unique<Impl>())
{
    auto* w = new SurfaceWidget(impl_.get(), nullptr, Qt::Window);
    impl_->attach(w, this);
    impl_->surface.setFont(impl_->font);
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window()
{
    QWidget* w = impl_->widget.data();
    if (!w)
        return;
    // Detach every window below this one, so that nothing calls back while Qt tears down.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (auto* sw = dynamic_cast<SurfaceWidget*>(child))
            if (sw->impl)
                sw->impl->owner = nullptr;
        if (Window* cw = windowOfWidget(child); cw && cw->impl_->widget == child)
            cw->impl_->owner = nullptr;
    }
    impl_->owner = nullptr;
    if (auto* sw = dynamic_cast<SurfaceWidget*>(w))
        sw->impl = nullptr;
    if (w->mouseGrabber() == w)
        w->releaseMouse();
    delete w;
}

int Window::left() const { return impl_->widget ? impl_->widget->x() : 0; }
int Window::top() const { return impl_->widget ? impl_->widget->y() : 0; }
int Window::width() const { return impl_->widget ? impl_->widget->width() : 0; }
int Window::height() const { return impl_->widget ? impl_->widget->height() : 0; }
void Window::setLeft(int v) { move(v, top()); }
void Window::setTop(int v) { move(left(), v); }
void Window::setWidth(int v) { setGeometry(left(), top(), v, height()); }
void Window::setHeight(int v) { setGeometry(left(), top(), width(), v); }

void Window::move(int l, int t)
{
    if (!impl_->widget)
        return;
    impl_->widget->move(l, t);
    // A form placed by the program while on the screen stays inside it.
    if (impl_->form && impl_->widget->isWindow() && impl_->widget->isVisible())
        fitToScreen(impl_->widget, false);
}

void Window::setGeometry(int l, int t, int w, int h)
{
    if (!impl_->widget)
        return;
    w = std::max(0, w);
    h = std::max(0, h);
    if (impl_->widget->isWindow()) {
        impl_->widget->move(l, t);
        // A form of fixed size keeps it fixed, at the size set.
        if (impl_->widget->minimumSize() == impl_->widget->maximumSize())
            impl_->widget->setFixedSize(w, h);
        else
            impl_->widget->resize(w, h);
        // A form placed or sized by the program while on the screen stays inside it.
        if (impl_->form && impl_->widget->isVisible())
            fitToScreen(impl_->widget, false);
    } else {
        impl_->widget->setGeometry(l, t, w, h);
    }
    impl_->sizeMayHaveChanged();
}

Rect Window::geometry() const { return Rect::fromSize(left(), top(), width(), height()); }

Rect Window::screenRect() const
{
    const Point origin = toScreen({0, 0});
    return Rect::fromSize(origin.x, origin.y, width(), height());
}

Point Window::toScreen(Point local) const
{
    if (!impl_->widget)
        return local;
    const QPoint p = impl_->widget->mapToGlobal(QPoint(local.x, local.y));
    return {p.x(), p.y()};
}

Point Window::fromScreen(Point screen) const
{
    if (!impl_->widget)
        return screen;
    const QPoint p = impl_->widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

bool Window::visible() const { return impl_->widget && !impl_->widget->isHidden(); }
void Window::setVisible(bool v)
{
    if (impl_->widget)
        impl_->widget->setVisible(v);
}
bool Window::isShown() const { return impl_->widget && impl_->widget->isVisible(); }
namespace {

// A form's enabled state does not follow its owner's: disabling a window disables the controls inside it,
// while the forms it owns (dialogs, pages, result windows) stay as they were set. Qt would disable them
// too, since an owned form is a child widget of its owner.
void keepOwnedFormsEnabled(QWidget* owner)
{
    for (QObject* child : owner->children()) {
        auto* form = qobject_cast<QWidget*>(child);
        if (form && form->isWindow() && !form->testAttribute(Qt::WA_ForceDisabled))
            form->setEnabled(true);
    }
}

} // namespace

bool Window::enabled() const { return impl_->widget && impl_->widget->isEnabled(); }
void Window::setEnabled(bool e)
{
    QWidget* w = impl_->widget;
    if (!w)
        return;
    w->setEnabled(e);
    if (!e)
        keepOwnedFormsEnabled(w);
}

const std::string& Window::name() const { return impl_->name; }
void Window::setName(const std::string& n)
{
    impl_->name = n;
    if (impl_->widget)
        impl_->widget->setObjectName(QString::fromStdString(n));
}
const std::string& Window::tag() const { return impl_->tag; }
void Window::setTag(const std::string& t) { impl_->tag = t; }
std::string Window::toolTipText() const
{
    return impl_->widget ? impl_->widget->toolTip().toStdString() : std::string();
}
void Window::setToolTipText(const std::string& text)
{
    if (impl_->widget)
        impl_->widget->setToolTip(QString::fromStdString(text));
}

const Font& Window::font() const { return impl_->font; }
void Window::setFont(const Font& f)
{
    impl_->font = f;
    impl_->surface.setFont(f);
    if (impl_->widget)
        impl_->widget->setFont(toQFont(f));
}
void Window::setFontSize(double points)
{
    Font f = impl_->font;
    f.size = points;
    setFont(f);
}

Colour Window::backColor() const { return impl_->surface.backColor(); }
void Window::setBackColor(Colour c)
{
    const Colour plain = translateColour(c);
    if (plain == impl_->surface.backColor())
        return;
    impl_->surface.setBackColor(plain);
    impl_->surface.clear();
}

Surface& Window::surface() { return impl_->surface; }
const Surface& Window::surface() const { return impl_->surface; }

void Window::refresh()
{
    if (impl_->widget && impl_->widget->isVisible() && !impl_->painting)
        impl_->widget->repaint();
}

void Window::invalidate() { impl_->surfaceChanged(); }

void Window::setShape(const Region& region)
{
    if (impl_->widget)
        impl_->widget->setMask(region.impl().region);
}
void Window::clearShape()
{
    if (impl_->widget)
        impl_->widget->clearMask();
}

void Window::setCapture()
{
    if (impl_->widget && impl_->widget->isVisible())
        impl_->widget->grabMouse();
}
void Window::releaseCapture()
{
    if (impl_->widget && QWidget::mouseGrabber() == impl_->widget)
        impl_->widget->releaseMouse();
}
bool Window::hasCapture() const { return impl_->widget && QWidget::mouseGrabber() == impl_->widget; }

bool Window::isUnderCursor() const
{
    return windowAt([] {
               const QPoint p = QCursor::pos();
               return Point{p.x(), p.y()};
           }())
           == this;
}

void Window::setMousePointer(MousePointer pointer)
{
    impl_->pointer = pointer;
    QWidget* w = impl_->widget;
    if (!w)
        return;
    if (pointer == MousePointer::Default) {
        w->unsetCursor();
    } else if (pointer == MousePointer::Custom) {
        if (impl_->mouseIcon && impl_->mouseIcon->width() > 0)
            w->setCursor(QCursor(QPixmap::fromImage(impl_->mouseIcon->impl().image), impl_->iconHotSpot.x,
                                 impl_->iconHotSpot.y));
        else
            w->unsetCursor();
    } else {
        w->setCursor(toQtCursor(pointer));
    }
}
MousePointer Window::mousePointer() const { return impl_->pointer; }
void Window::setMouseIcon(Picture icon, Point hotSpot)
{
    impl_->mouseIcon = std::move(icon);
    impl_->iconHotSpot = hotSpot;
    if (impl_->pointer == MousePointer::Custom)
        setMousePointer(MousePointer::Custom);
}
Picture Window::mouseIcon() const { return impl_->mouseIcon; }

void Window::setCanFocus(bool canFocus)
{
    if (impl_->widget)
        impl_->widget->setFocusPolicy(canFocus ? Qt::StrongFocus : Qt::NoFocus);
}
void Window::setFocus()
{
    if (impl_->widget)
        impl_->widget->setFocus(Qt::OtherFocusReason);
}
bool Window::hasFocus() const { return impl_->widget && impl_->widget->hasFocus(); }

void Window::setAccessKeys(const std::string& keys)
{
    for (QShortcut* s : impl_->shortcuts)
        delete s;
    impl_->shortcuts.clear();
    impl_->accessKeys.clear();
    if (!impl_->widget)
        return;
    const QString lower = QString::fromStdString(keys).toLower();
    impl_->accessKeys = lower.toStdString();
    for (const QChar ch : lower) {
        const std::string key = QString(ch).toStdString();
        const QKeySequence sequence(QStringLiteral("Alt+") + QString(ch).toUpper());
        auto* shortcut = new QShortcut(sequence, impl_->widget.data());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, key] {
            if (impl_->owner && impl_->widget && impl_->widget->isEnabled() && onAccessKey)
                onAccessKey(key);
        });
        impl_->shortcuts.push_back(shortcut);
    }
}
const std::string& Window::accessKeys() const { return impl_->accessKeys; }

void Window::bringToFront()
{
    if (impl_->widget)
        impl_->widget->raise();
}
void Window::sendToBack()
{
    if (impl_->widget)
        impl_->widget->lower();
}

Window* Window::parent() const
{
    if (!impl_->widget || impl_->widget->isWindow())
        return nullptr;
    return windowOfWidget(impl_->widget->parentWidget());
}

std::vector<Window*> Window::children() const
{
    std::vector<Window*> out;
    if (!impl_->widget)
        return out;
    for (QObject* o : impl_->widget->children()) {
        auto* cw = qobject_cast<QWidget*>(o);
        if (!cw)
            continue;
        const QVariant v = cw->property(WindowProperty);
        if (v.isValid())
            out.push_back(static_cast<Window*>(v.value<void*>()));
    }
    return out;
}

Control* Window::control() const { return impl_->control; }
void Window::setControl(Control* control) { impl_->control = control; }

Window* windowAt(Point screen)
{
    QWidget* w = QApplication::widgetAt(QPoint(screen.x, screen.y));
    return w ? windowOfWidget(w) : nullptr;
}

// ---- Form ----------------------------------------------------------------------

Form::Form() : Window(TopLevelTag{})
{
    impl().form = this;
    watchForLostWindows();
}

Form::~Form()
{
    impl().form = nullptr;
}

std::string Form::caption() const
{
    return impl().widget ? impl().widget->windowTitle().toStdString() : std::string();
}
void Form::setCaption(const std::string& caption)
{
    if (impl().widget)
        impl().widget->setWindowTitle(QString::fromStdString(caption));
}

void Form::setFrameless(bool frameless)
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (wasVisible)
        w->show();
}

void Form::setTopmost(bool topmost)
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (wasVisible)
        w->show();
}

void Form::setOwner(Form* owner)
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    const bool disabledItself = w->testAttribute(Qt::WA_ForceDisabled);
    const QPoint at = w->pos();
    Qt::WindowFlags flags = w->windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    flags |= owner ? Qt::Tool : Qt::Window;
    w->setParent(owner ? owner->impl().widget.data() : nullptr, flags);
    // A form owned by a disabled window stays enabled (see Window::setEnabled).
    if (!disabledItself && !w->isEnabled())
        w->setEnabled(true);
    w->move(at);
    if (wasVisible)
        w->show();
}

void Form::minimise()
{
    if (impl().widget)
        impl().widget->showMinimized();
}

void Form::activate()
{
    if (impl().widget) {
        impl().widget->raise();
        impl().widget->activateWindow();
    }
}

namespace {

// Raises `w` and then, over it, the windows it owns that are shown (and theirs), the one opened last on top: a
// window manager that raised the form alone, or one of its dialogs alone, would leave the rest behind another
// program's window.
void raiseWithOwnedWindows(QWidget* w)
{
    w->raise();
    std::vector<QWidget*> owned;
    for (QObject* child : w->children())
        if (auto* c = qobject_cast<QWidget*>(child); c && c->isWindow() && c->isVisible() && !c->isMinimized())
            owned.push_back(c);
    const auto order = [](QWidget* c) {
        auto* sw = dynamic_cast<SurfaceWidget*>(c);
        return sw && sw->impl ? sw->impl->shownOrder : 0UL;
    };
    std::stable_sort(owned.begin(), owned.end(), [&](QWidget* a, QWidget* b) { return order(a) < order(b); });
    for (QWidget* c : owned)
        raiseWithOwnedWindows(c);
}

// Asks the window manager to give `to` the keyboard for the user, as a task bar does (source indication 2):
// for a request the user made outside the program's windows, such as starting it again. A program's own
// request is refused as focus stealing when the user has just typed in another program's window and the
// window has a dialog open (openbox then holds the request suspect), and the keyboard stays over there.
void activateForTheUser(QWidget* to)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        xcb_connection_t* c = x11->connection();
        static xcb_atom_t active = XCB_ATOM_NONE;
        if (active == XCB_ATOM_NONE) active = internedAtom(c, "_NET_ACTIVE_WINDOW");
        if (active != XCB_ATOM_NONE)
            askWindowManager(c, static_cast<xcb_window_t>(to->winId()), active, 2 /* from the user */, XCB_CURRENT_TIME);
    }
#endif
    // Without a window manager that takes the request, the toolkit gives the keyboard itself.
    to->activateWindow();
}

#if defined(KIV_PLATFORM_HAS_XCB)
// The first 32-bit number of the CARDINAL property `name` of `window`, if it has one.
std::optional<std::uint32_t> cardinalProperty(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    const xcb_atom_t atom = internedAtom(c, name);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    std::optional<std::uint32_t> value;
    if (auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr)) {
        if (r->format == 32 && xcb_get_property_value_length(r) >= 4)
            value = *static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        std::free(r);
    }
    return value;
}
#endif

// Takes the user to the desktop `w` stands on, as a pager does, when the window manager shows another: a
// request for the keyboard alone leaves the user looking at a desktop without the program's windows.
void goToDesktopOf(QWidget* w)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::optional<std::uint32_t> desktop = cardinalProperty(c, static_cast<xcb_window_t>(w->winId()), "_NET_WM_DESKTOP");
    const std::optional<std::uint32_t> shown = cardinalProperty(c, root, "_NET_CURRENT_DESKTOP");
    if (!desktop || !shown || *desktop == *shown || *desktop == 0xFFFFFFFFu) return;  // all desktops
    const xcb_atom_t current = internedAtom(c, "_NET_CURRENT_DESKTOP");
    if (current == XCB_ATOM_NONE) return;
    askWindowManager(c, root, current, *desktop, XCB_CURRENT_TIME);
#else
    (void)w;
#endif
}

} // namespace

namespace {

#if defined(KIV_PLATFORM_HAS_XCB)
// The window ids of the WINDOW list property `name` of `window`, in order.
std::vector<xcb_window_t> windowListProperty(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    std::vector<xcb_window_t> ids;
    const xcb_atom_t atom = internedAtom(c, name);
    if (atom == XCB_ATOM_NONE) return ids;
    if (auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_WINDOW, 0, 4096), nullptr)) {
        if (r->format == 32) {
            const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
            ids.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return ids;
}

// The atoms of the ATOM list property `name` of `window`.
std::vector<xcb_atom_t> atomListProperty(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    std::vector<xcb_atom_t> atoms;
    const xcb_atom_t atom = internedAtom(c, name);
    if (atom == XCB_ATOM_NONE) return atoms;
    if (auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_ATOM, 0, 64), nullptr)) {
        if (r->format == 32) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            atoms.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    return atoms;
}

// Whether the window manager keeps `window` over ordinary windows: a panel, or a window kept on top.
bool keptOverOrdinaryWindows(xcb_connection_t* c, xcb_window_t window)
{
    static xcb_atom_t above = XCB_ATOM_NONE, dock = XCB_ATOM_NONE;
    if (above == XCB_ATOM_NONE) above = internedAtom(c, "_NET_WM_STATE_ABOVE");
    if (dock == XCB_ATOM_NONE) dock = internedAtom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    const std::vector<xcb_atom_t> state = atomListProperty(c, window, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> type = atomListProperty(c, window, "_NET_WM_WINDOW_TYPE");
    return std::find(state.begin(), state.end(), above) != state.end() ||
           std::find(type.begin(), type.end(), dock) != type.end();
}

// Asks the window manager, as a pager does, to put `window` on top of the windows of its layer.
void askToRestackOnTop(xcb_connection_t* c, xcb_window_t window)
{
    static xcb_atom_t restack = XCB_ATOM_NONE;
    if (restack == XCB_ATOM_NONE) restack = internedAtom(c, "_NET_RESTACK_WINDOW");
    if (restack == XCB_ATOM_NONE) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = restack;
    m.data.data32[0] = 2;  // from a pager: the user's request
    m.data.data32[1] = XCB_NONE;  // no sibling: over all of its layer
    m.data.data32[2] = XCB_STACK_MODE_ABOVE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}
#endif

// The program's window that is to hold the keyboard once `form` has come forward: a box the program waits on
// (a question over the print dialog), else the window opened last over the form (the one keeping it disabled,
// or a result page or print dialog that leaves it enabled), else the form.
QWidget* keyboardWindowOver(QWidget* form)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && !modal->isMinimized())
        return modal;
    QWidget* dialog = latestOpenDialog(form);
    return dialog ? dialog : form;
}

// The windows `w` owns that are shown (and theirs), in the order they were opened (a box of the toolkit's, which
// keeps no such order, first).
std::vector<QWidget*> shownOwnedWindows(QWidget* w)
{
    std::vector<QWidget*> owned;
    for (QObject* child : w->children())
        if (auto* c = qobject_cast<QWidget*>(child); c && c->isWindow() && c->isVisible() && !c->isMinimized()) {
            owned.push_back(c);
            const std::vector<QWidget*> theirs = shownOwnedWindows(c);
            owned.insert(owned.end(), theirs.begin(), theirs.end());
        }
    const auto order = [](QWidget* c) {
        auto* sw = dynamic_cast<SurfaceWidget*>(c);
        return sw && sw->impl ? sw->impl->shownOrder : 0UL;
    };
    std::stable_sort(owned.begin(), owned.end(), [&](QWidget* a, QWidget* b) { return order(a) < order(b); });
    return owned;
}

// The window manager may take the raises of the form and its windows in an order of its own (raising a
// window with those it owns as it keeps them), and another program active at the time keeps the window
// manager's order for its own reasons: the window with the keyboard was left under an older one. The stacking
// it reports is read until the form stands over other programs' windows, the windows it owns over it in the
// order they were opened and the window with the keyboard on top, and what is out of order is asked again, for
// `deadlineMs` (the manager may stack again a second or more after the order was right). The check ends early
// when a window opens or closes, or when the keyboard has gone from that window to another program, or to another
// of the program's windows for half a second (the user's own doing).
// With `raiseOnceActive` the windows are raised only once the window manager says the keyboard is in one of the
// program's windows (or after `kWaitForTheKeyboardMs` if it never says so): openbox stacks a form without a frame
// that fills the screen over all others while it or a window it owns holds the keyboard, and moving the form to
// that layer as the keyboard comes in stacks the windows it owns again in an order of its own. Raised before that,
// they stood in order for a moment and then the result page stood over the print dialog.
constexpr int kWaitForTheKeyboardMs = 1500;
bool keepStackedUntilInOrder(QWidget* form, int deadlineMs, bool raiseOnceActive)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    // A window manager that does not say how it stacks is not watched.
    if (windowListProperty(x11->connection(), xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root,
                           "_NET_CLIENT_LIST_STACKING").empty())
        return false;
    static const char* const kName = "kivStackingCheck";
    if (QTimer* running = form->findChild<QTimer*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly)) {
        running->stop();
        running->deleteLater();
    }
    auto* check = new QTimer(form);
    check->setObjectName(QString::fromLatin1(kName));
    check->setInterval(50);
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + std::chrono::milliseconds(deadlineMs);
    struct Progress {
        bool raised = false;  // the windows raised in order (at once unless asked to wait for the keyboard)
        int elsewhere = 0;  // checks in a row that found the keyboard in another of the program's windows
        std::vector<xcb_window_t> asked;  // the order asked for at the first check
        xcb_window_t keyboardSeenIn = XCB_NONE;  // the window the keyboard was seen in where it belongs
    };
    Progress first;
    first.raised = !raiseOnceActive;
    QObject::connect(check, &QTimer::timeout, form, [form, check, started, until, progress = first]() mutable {
        xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const auto stop = [check] {
            check->stop();
            check->deleteLater();
        };
        if (!form->isVisible() || form->isMinimized() || std::chrono::steady_clock::now() > until) return stop();
        const std::vector<xcb_window_t> stacking = windowListProperty(c, root, "_NET_CLIENT_LIST_STACKING");
        if (stacking.empty()) return stop();  // a window manager that does not say how it stacks

        // The form, then the windows over it in the order they were opened, the one with the keyboard last.
        QWidget* top = keyboardWindowOver(form);
        std::vector<QWidget*> order = shownOwnedWindows(form);
        order.erase(std::remove(order.begin(), order.end(), top), order.end());
        order.insert(order.begin(), form);
        if (top != form) order.push_back(top);
        WantedStacking wanted;
        for (QWidget* w : order) wanted.chain.push_back(static_cast<xcb_window_t>(w->internalWinId()));
        std::vector<xcb_window_t> ours;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->isMinimized() || !w->internalWinId()) continue;
            const Qt::WindowType type = w->windowType();
            if (type == Qt::Popup || type == Qt::ToolTip || w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) continue;
            const auto id = static_cast<xcb_window_t>(w->internalWinId());
            ours.push_back(id);
            // A window of the program's own that is not the form's (another main window) may stand anywhere.
            if (std::find(order.begin(), order.end(), w) == order.end()) wanted.passedOver.push_back(id);
        }
        // A window opened or closed since: the order asked for is no longer the one to keep.
        if (progress.asked.empty()) progress.asked = wanted.chain;
        else if (progress.asked != wanted.chain) return stop();
        // The keyboard gone elsewhere once it was where it belongs: to another program's window (the user
        // clicked there), or to another of the program's windows for half a second (the user clicked that; the
        // program and the window manager move it among them for a moment on their own): the order is the
        // user's from then on.
        const std::vector<xcb_window_t> active = windowListProperty(c, root, "_NET_ACTIVE_WINDOW");
        const xcb_window_t activeNow = active.empty() ? XCB_NONE : active.front();
        const xcb_window_t belongs = wanted.chain.back();
        const bool activeOurs = std::find(ours.begin(), ours.end(), activeNow) != ours.end();
        if (!progress.raised) {
            // Raised once the window manager has moved the keyboard in (and stacked the form for it), in order,
            // the window with the keyboard last.
            if (!activeOurs && std::chrono::steady_clock::now() - started < std::chrono::milliseconds(kWaitForTheKeyboardMs))
                return;
            progress.raised = true;
            raiseWithOwnedWindows(form);
            if (top != form) top->raise();
            return;
        }
        progress.elsewhere = activeOurs && activeNow != belongs ? progress.elsewhere + 1 : 0;
        if (activeNow == belongs) progress.keyboardSeenIn = belongs;
        else if (progress.keyboardSeenIn != XCB_NONE && activeNow != XCB_NONE && (!activeOurs || progress.elsewhere >= 10))
            return stop();

        // Other programs' windows over the form that the window manager keeps over ordinary windows.
        const auto mainAt = std::find(stacking.begin(), stacking.end(), wanted.chain.front());
        if (mainAt != stacking.end())
            for (auto k = mainAt + 1; k != stacking.end(); ++k)
                if (std::find(ours.begin(), ours.end(), *k) == ours.end() && keptOverOrdinaryWindows(c, *k))
                    wanted.passedOver.push_back(*k);

        // In order: watched on until the time is up, as the window manager may still take requests made before
        // (the activation among them) and stack again as it sees fit, a second or more after it was in order.
        if (StackedAsWanted(stacking, wanted)) return;
        // Raised again one by one in that order, the window with the keyboard last, each as a pager asks (the
        // window manager takes that as the user's).
        for (QWidget* w : order) {
            w->raise();
            if (w->internalWinId()) askToRestackOnTop(c, static_cast<xcb_window_t>(w->internalWinId()));
        }
    });
    check->start();
    return true;
#else
    (void)form;
    (void)deadlineMs;
    (void)raiseOnceActive;
    return false;
#endif
}

}  // namespace

void bringForwardWithOwnedWindows(QWidget* w)
{
    // The keyboard goes to the window opened last over the form (the one keeping it disabled, or a result page
    // or print dialog that leaves it enabled), else to the form; the windows are raised in order once the window
    // manager has given it, and its stacking is checked until that window stands on top (a few seconds at most).
    // Without a window manager that says how it stacks they are raised at once.
    QWidget* dialog = latestOpenDialog(w);
    activateForTheUser(dialog ? dialog : w);
    if (!keepStackedUntilInOrder(w, 5000, true))
        raiseWithOwnedWindows(w);
}

void Form::comeForward()
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    goToDesktopOf(w);
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    bringForwardWithOwnedWindows(w);
}

void Form::setTakesFocusWhenShown(bool takes, Form* keyboardReturnsTo)
{
    Impl& i = impl();
    i.takesFocusWhenShown = takes;
    i.keyboardReturnsTo = takes && keyboardReturnsTo ? keyboardReturnsTo->impl().widget : nullptr;
    // A form shown already counts as opened now, as though it had been shown now: the latest form open (see
    // latestOpenDialog), which gives the keyboard back when it closes.
    if (takes && i.widget && i.widget->isVisible())
        noteOpened(i, i.widget);
}

void Form::setDialogKeys(std::function<void()> onReturn, std::function<void()> onEscape)
{
    static DialogKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new DialogKeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
        // The keys it takes count in the pace of the typing too.
        watchTheTypingPace();
    }
    impl().onReturnKey = std::move(onReturn);
    impl().onEscapeKey = std::move(onEscape);
}

void Form::beginMoveByCaption()
{
    QWidget* w = impl().widget;
    if (w && w->windowHandle())
        w->windowHandle()->startSystemMove();
}

void Form::setFixedSingleBorder(bool fixed)
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    const Qt::WindowFlags kept = w->windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint |
                                                     Qt::WindowStaysOnTopHint);
    if (fixed)
        w->setWindowFlags(kept | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    else
        w->setWindowFlags(kept);
    setWindowKind(fixed ? WindowKind::FixedDialog : WindowKind::Sizable);
    if (wasVisible)
        w->show();
}

void Form::setWindowKind(WindowKind kind)
{
    impl().kind = kind;
    QWidget* w = impl().widget;
    if (!w)
        return;
    if (kind == WindowKind::Sizable) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w->setFixedSize(w->size());
    }
    tellWindowManagerTheKind(w, kind);
}

WindowKind Form::windowKind() const { return impl().kind; }

void tellWindowManagerTheKind(QWidget* w, WindowKind kind)
{
#if defined(KIV_PLATFORM_HAS_XCB)
    // A frameless form names no functions: its size hints say whether it keeps its size. (openbox offers
    // neither moving nor resizing a frameless window that names its functions, whatever they are, and the
    // dialogs are moved by their own title bars through the window manager.)
    if (!w || (w->windowFlags() & Qt::FramelessWindowHint)) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w->internalWinId()) return;
    xcb_connection_t* c = x11->connection();
    const auto window = static_cast<xcb_window_t>(w->internalWinId());
    static xcb_atom_t motifHints = XCB_ATOM_NONE;
    if (motifHints == XCB_ATOM_NONE) motifHints = internedAtom(c, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE) return;
    // The hints as the toolkit wrote them for the form's border (flags, functions, decorations, input mode,
    // status); only what the kind decides is changed.
    enum : std::uint32_t { HintFunctions = 1, HintDecorations = 2 };
    enum : std::uint32_t { FunctionResize = 2, FunctionMove = 4, FunctionMinimise = 8, FunctionMaximise = 16,
                           FunctionClose = 32 };
    enum : std::uint32_t { DecorationAll = 1, DecorationResizeHandles = 4, DecorationMinimise = 32,
                           DecorationMaximise = 64 };
    std::uint32_t hints[5] = {0, 0, 0, 0, 0};
    if (auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, motifHints, motifHints, 0, 5), nullptr)) {
        const int length = xcb_get_property_value_length(reply);
        std::memcpy(hints, xcb_get_property_value(reply), static_cast<std::size_t>(std::min(length, 20)));
        std::free(reply);
    }
    std::uint32_t functions = FunctionMove | FunctionClose;
    std::uint32_t refused = DecorationResizeHandles | DecorationMinimise | DecorationMaximise;
    switch (kind) {
    case WindowKind::Sizable:
        functions |= FunctionResize | FunctionMinimise | FunctionMaximise;
        refused = 0;
        break;
    case WindowKind::FixedMain:
        functions |= FunctionMinimise;
        refused &= ~DecorationMinimise;
        break;
    case WindowKind::FixedDialog: break;
    }
    hints[0] |= HintFunctions;
    hints[1] = functions;
    if ((hints[0] & HintDecorations) && (hints[2] & DecorationAll)) hints[2] = 0x7e;  // every decoration by name
    if (hints[0] & HintDecorations) hints[2] &= ~refused;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motifHints, motifHints, 32, 5, hints);
    xcb_flush(c);
#else
    (void)w;
    (void)kind;
#endif
}

bool Form::userCanResize() const
{
    const QWidget* w = impl().widget;
    return w && w->minimumSize() != w->maximumSize();
}

namespace {

// Whether a top-level widget's caption bar shows the button: a plain window without customised hints
// shows them all.
bool showsCaptionButton(const QWidget* w, Qt::WindowType hint)
{
    if (!w)
        return false;
    const Qt::WindowFlags f = w->windowFlags();
    if (f & Qt::FramelessWindowHint)
        return false;
    if (!(f & Qt::CustomizeWindowHint))
        return (f & Qt::WindowType_Mask) == Qt::Window || (f & hint);
    return bool(f & hint);
}

} // namespace

bool Form::hasMinimiseButton() const { return showsCaptionButton(impl().widget, Qt::WindowMinimizeButtonHint); }
bool Form::hasMaximiseButton() const { return showsCaptionButton(impl().widget, Qt::WindowMaximizeButtonHint); }

void Form::showModal()
{
    QWidget* w = impl().widget;
    if (!w)
        return;
    const QPointer<QWidget> back = QApplication::activeWindow();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    impl().modalLoop = &loop;
    if (w->isVisible())
        loop.exec();
    impl().modalLoop = nullptr;
    if (impl().widget)
        impl().widget->setWindowModality(Qt::NonModal);
    // The keyboard goes back to the window that had it, as after any dialog that took it.
    if (back && back != w)
        QTimer::singleShot(0, back, [back] { giveFocusBack(back, nullptr); });
}

bool Form::unload()
{
    QWidget* w = impl().widget;
    if (!w)
        return true;
    if (!w->isVisible()) {
        // A form that is not shown still runs its unload steps.
        bool cancel = false;
        if (onQueryUnload)
            onQueryUnload(cancel);
        if (cancel)
            return false;
        if (onUnload)
            onUnload();
        return true;
    }
    return w->close();
}

} // namespace platform
