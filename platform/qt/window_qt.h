// Qt side of Window (backend only): the widget that shows a window's surface and
// turns Qt's events into the window's callbacks.
#pragma once

#include "platform/qt/window.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QShortcut;
class QEventLoop;

namespace platform {

struct Window::Impl {
    Window* owner = nullptr;
    Form* form = nullptr;            // set for top-level forms
    Control* control = nullptr;      // the user-drawn control of this window
    QPointer<QWidget> widget;
    Surface surface;
    std::string name;
    std::string tag;
    std::string accessKeys;
    std::vector<QShortcut*> shortcuts;
    Font font;
    MousePointer pointer = MousePointer::Default;
    Picture mouseIcon;
    Point iconHotSpot;
    Size notifiedSize{-1, -1};       // the size the last onResize reported
    bool updatePending = false;
    bool painting = false;
    bool drawsSurface = true;        // false for standard widgets that paint themselves
    // Mouse state for click detection.
    bool leftPressedHere = false;
    bool afterDoubleClick = false;
    QEventLoop* modalLoop = nullptr;
    bool takesFocusWhenShown = false;  // forms: activated on every show
    QPointer<QWidget> focusReturnsTo;  // such a form: the window that gets the keyboard back when it closes
    QPointer<QWidget> keyboardReturnsTo; // such a form: the window named for that (its owner), if any
    unsigned long shownOrder = 0;      // such a form: when it was last shown (larger is later)
    WindowKind kind = WindowKind::Sizable; // forms: what the window manager offers the user
    bool remakingWindow = false;       // forms: shown again in a new native window (see watchForLostWindows)
    std::function<void()> onReturnKey; // forms: what Return and Escape do anywhere on the form
    std::function<void()> onEscapeKey;

    void attach(QWidget* w, Window* owner);
    void surfaceChanged();
    void sizeMayHaveChanged();
};

// The widget of a window with a drawing surface.
class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(Window::Impl* impl, QWidget* parent, Qt::WindowFlags flags = {});
    ~SurfaceWidget() override;
    Window::Impl* impl = nullptr;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

// The window behind a widget (the nearest one made through this layer), or null.
Window* windowOfWidget(QWidget* widget);

// Routes Qt's events of a widget to the window callbacks; shared by the surface
// widget and the standard controls. Returns true when the event was handled.
bool dispatchWindowEvent(Window::Impl* impl, QWidget* widget, QEvent* e);

// Tells the window manager what the user may do to the framed form `w` of that kind (_MOTIF_WM_HINTS: its
// functions, and no resize handles or boxes it does not offer); a frameless form is left to its size hints,
// which follow the form's smallest and largest size. Nothing without an X server or before the form has a
// window there.
void tellWindowManagerTheKind(QWidget* w, WindowKind kind);

// Gives the keyboard back to the top-level `back` after the window `gone` was closed over it, when `back` is
// shown and enabled: at once when `gone` held the keyboard as it closed, otherwise when no other window that
// takes input holds the keyboard.
void giveFocusBack(QWidget* back, QWidget* gone, bool goneHeldIt = false);

// The frame the window manager has put round the top-level `w`: the one it has set for it, else the one it put
// round the last framed form, else none (also for a frameless window).
QMargins frameMarginsOf(QWidget* w);
// Where the X server has the client area of the top-level `w` on the screen, in the toolkit's pixels; none
// without an X server or while the window has no native window.
std::optional<QPoint> placeOnTheXServer(QWidget* w);
// Keeps the top-level `w`, frame and all, inside the available area of its screen: moved in from an edge it
// runs over, its top left at the area's top left where it is larger; with `mayResize`, a window the user may
// resize, or a form that lays itself out again, is also made as small as the area.
void fitToScreen(QWidget* w, bool mayResize);
// Runs `fit` once the window manager has framed the top-level `w` just shown (looked for up to 2 s; nothing
// for a frameless window), so that it can be fitted to the screen with its real frame.
void fitAgainOnceFramed(QWidget* w, std::function<void()> fit);

// Raises the top-level `w` with the windows it owns over it (the one opened last on top) and asks the window
// manager, on the user's behalf, to give the keyboard to the latest of them open that takes it, else to `w`.
void bringForwardWithOwnedWindows(QWidget* w);

// From now on, a top-level window whose native window another program destroys (as "xdotool windowclose"
// does) is dealt with instead of being left without a window: a main window (a form no other form owns) is
// shown again in a new native window with the keyboard; a dialog, page or tool window closes as its close box
// closes it, giving its owner back, and is shown again in a new one only when it will not close; a message
// box is cancelled. The X server's errors about the destroyed window are passed over. Once is enough.
void watchForLostWindows();

Qt::CursorShape toQtCursor(MousePointer pointer);
std::int16_t toKeyCode(int qtKey);
std::int16_t toShiftState(Qt::KeyboardModifiers m);
std::int16_t toMouseButton(Qt::MouseButton b);
std::int16_t toMouseButtons(Qt::MouseButtons b);

} // namespace platform
