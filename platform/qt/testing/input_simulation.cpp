#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_qt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWindow>

#include <chrono>

namespace platform::testing {

namespace {

Qt::MouseButton toQtButton(std::int16_t b)
{
    switch (b) {
    case MouseButton::Right: return Qt::RightButton;
    case MouseButton::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers toQtModifiers(std::int16_t shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ShiftState::Shift)
        m |= Qt::ShiftModifier;
    if (shift & ShiftState::Ctrl)
        m |= Qt::ControlModifier;
    if (shift & ShiftState::Alt)
        m |= Qt::AltModifier;
    return m;
}

Qt::Key toQtKey(std::int16_t code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return static_cast<Qt::Key>(code);
    if (code >= KeyCode::F1 && code < KeyCode::F1 + 24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (code - KeyCode::F1));
    switch (code) {
    case KeyCode::Back: return Qt::Key_Backspace;
    case KeyCode::Shift: return Qt::Key_Shift;
    case KeyCode::Control: return Qt::Key_Control;
    case KeyCode::Menu: return Qt::Key_Alt;
    case KeyCode::Tab: return Qt::Key_Tab;
    case KeyCode::Return: return Qt::Key_Return;
    case KeyCode::Escape: return Qt::Key_Escape;
    case KeyCode::Space: return Qt::Key_Space;
    case KeyCode::PageUp: return Qt::Key_PageUp;
    case KeyCode::PageDown: return Qt::Key_PageDown;
    case KeyCode::End: return Qt::Key_End;
    case KeyCode::Home: return Qt::Key_Home;
    case KeyCode::Left: return Qt::Key_Left;
    case KeyCode::Up: return Qt::Key_Up;
    case KeyCode::Right: return Qt::Key_Right;
    case KeyCode::Down: return Qt::Key_Down;
    case KeyCode::Insert: return Qt::Key_Insert;
    case KeyCode::Delete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

QWidget* widgetOf(Window& w) { return w.impl().widget.data(); }

// The top-level window and the point in its coordinates.
QWindow* topWindow(Window& w, Point local, QPoint& inWindow)
{
    QWidget* widget = widgetOf(w);
    if (!widget)
        return nullptr;
    QWidget* top = widget->window();
    inWindow = widget->mapTo(top, QPoint(local.x, local.y));
    return top->windowHandle();
}

} // namespace

void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void moveMouseTo(Point screen)
{
    QCursor::setPos(screen.x, screen.y);
    flush();
}

void moveMouse(Window& window, Point local) { moveMouseTo(window.toScreen(local)); }

void moveMouseAway() { moveMouseTo({-5000, -5000}); }

void pressMouse(Window& window, std::int16_t button, Point local, std::int16_t shift)
{
    moveMouse(window, local);
    QPoint p;
    if (QWindow* top = topWindow(window, local, p))
        QTest::mousePress(top, toQtButton(button), toQtModifiers(shift), p);
    flush();
}

void releaseMouse(Window& window, std::int16_t button, Point local, std::int16_t shift)
{
    moveMouse(window, local);
    QPoint p;
    if (QWindow* top = topWindow(window, local, p))
        QTest::mouseRelease(top, toQtButton(button), toQtModifiers(shift), p);
    flush();
}

void click(Window& window, Point local, std::int16_t button)
{
    pressMouse(window, button, local);
    releaseMouse(window, button, local);
}

void rollWheel(Window& window, Point local, int delta, std::int16_t shift)
{
    moveMouse(window, local);
    QPoint p;
    if (QWindow* top = topWindow(window, local, p)) {
        QWheelEvent event(QPointF(p), QPointF(top->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          toQtModifiers(shift), Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(top, &event);
    }
    flush();
}

void doubleClick(Window& window, Point local)
{
    moveMouse(window, local);
    QPoint p;
    if (QWindow* top = topWindow(window, local, p))
        QTest::mouseDClick(top, Qt::LeftButton, Qt::NoModifier, p);
    flush();
}

void pressKey(Window& window, std::int16_t keyCode, std::int16_t shift)
{
    if (QWidget* w = widgetOf(window))
        QTest::keyClick(w, toQtKey(keyCode), toQtModifiers(shift));
    flush();
}

void typeText(Window& window, const std::string& text)
{
    if (QWidget* w = widgetOf(window))
        QTest::keyClicks(w, QString::fromStdString(text));
    flush();
}

namespace {

// A key sent as QTest sends one (its shortcut check first, then the key itself from outside the program), with
// the X server's time on it.
void sendTimedKey(QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, std::uint32_t timeMs)
{
    if (!w) return;
    QPointer<QWidget> alive(w);
    if (!qt_sendShortcutOverrideEvent(w, timeMs, key, modifiers, text)) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        press.setTimestamp(timeMs);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QCoreApplication::instance()->notify(w, &press);
    }
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(timeMs + 40);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QCoreApplication::instance()->notify(w, &release);
}

} // namespace

void typeKeyAt(Window& window, std::int16_t keyCode, std::uint32_t timeMs, const std::string& text, std::int16_t shift)
{
    sendTimedKey(widgetOf(window), toQtKey(keyCode), QString::fromStdString(text), toQtModifiers(shift), timeMs);
    flush();
}

void typeKeyAt(std::int16_t keyCode, std::uint32_t timeMs, const std::string& text, std::int16_t shift)
{
    QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    sendTimedKey(to, toQtKey(keyCode), QString::fromStdString(text), toQtModifiers(shift), timeMs);
    flush();
}

void typeKeyInABurstAt(Window& window, std::int16_t keyCode, std::uint32_t timeMs, const std::string& text, std::int16_t shift)
{
    sendTimedKey(widgetOf(window), toQtKey(keyCode), QString::fromStdString(text), toQtModifiers(shift), timeMs);
}

void typeTextThenPressKey(Window& window, const std::string& text, std::int16_t keyCode, std::int16_t shift)
{
    if (QWidget* w = widgetOf(window)) {
        QTest::keyClicks(w, QString::fromStdString(text));
        QTest::keyClick(w, toQtKey(keyCode), toQtModifiers(shift));
    }
    flush();
}

void pasteText(Window& window, const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
    if (QWidget* w = widgetOf(window))
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    flush();
}

void dropText(Window& window, const std::string& text)
{
    QWidget* w = widgetOf(window);
    if (!w)
        return;
    QMimeData mime;
    mime.setText(QString::fromStdString(text));
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    flush();
}

void commitText(Window& window, const std::string& text)
{
    QWidget* w = widgetOf(window);
    if (!w)
        return;
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdString(text));
    QApplication::sendEvent(w, &commit);
    flush();
}

void typeAccessKey(Window& window, char key)
{
    QWidget* w = widgetOf(window);
    if (!w)
        return;
    const char upper = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
    QTest::keyClick(w->window(), static_cast<Qt::Key>(upper), Qt::AltModifier);
    flush();
}

bool chooseFromList(ComboBox& combo, int index)
{
    auto* box = qobject_cast<QComboBox*>(widgetOf(combo));
    if (!box || index < 0 || index >= box->count())
        return false;
    // The arrow stands at the right end of the box, editable or not.
    click(combo, {combo.width() - 6, combo.height() / 2});
    QAbstractItemView* list = box->view();
    if (!list || !waitUntil([&] { return list->isVisible(); }))
        return false;
    const QModelIndex line = box->model()->index(index, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(line);
    flush();
    // The pointer moved onto the line marks it, as a user's does; the list takes a release only on a marked
    // line, and only once the pointer has moved away from where the press opened it.
    const QPoint at = list->visualRect(line).center();
    moveMouseTo({list->viewport()->mapToGlobal(at).x(), list->viewport()->mapToGlobal(at).y()});
    if (!waitUntil([&] { return list->currentIndex() == line; }))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    flush();
    return waitUntil([&] { return !list->isVisible(); });
}

void closeFromWindowManager(Window& window)
{
    QWidget* w = widgetOf(window);
    if (!w)
        return;
    // What Qt sends a window the window manager asks to close: a close event from outside the program
    // (delivered as QTest delivers its keys: sendEvent would take the mark "from outside" off again).
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(w->window(), &event);
    flush();
}

void wait(int ms) { QTest::qWait(ms); }

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor([&] { return condition(); }, timeoutMs);
}

bool waitUntilHeld(const std::function<bool()>& condition, int heldMs, int timeoutMs)
{
    auto since = std::chrono::steady_clock::now();
    bool holding = false;
    return QTest::qWaitFor([&] {
        if (!condition()) {
            holding = false;
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!holding) {
            holding = true;
            since = now;
        }
        return now - since >= std::chrono::milliseconds(heldMs);
    }, timeoutMs);
}

} // namespace platform::testing
