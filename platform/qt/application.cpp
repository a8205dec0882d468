#include "platform/qt/application.h"
#include "platform/qt/window_qt.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <clocale>

namespace platform {

namespace {
MousePointer currentScreenPointer = MousePointer::Default;
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "kiv";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the program
    // Qt takes the user's locale for the C library too; a Turkish LC_NUMERIC would make printf write 1.5 as
    // "1,5" and strtod stop at the point. Numbers keep "." whatever the regional settings.
    std::setlocale(LC_NUMERIC, "C");
}

int runEventLoop() { return QApplication::exec(); }
void quitApplication(int exitCode) { QCoreApplication::exit(exitCode); }

void doEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForEvents(int ms)
{
    QCoreApplication::sendPostedEvents();
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::max(0, ms));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

Point cursorPosition()
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void setCursorPosition(Point screen) { QCursor::setPos(screen.x, screen.y); }

void setScreenPointer(MousePointer pointer)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    currentScreenPointer = pointer;
    if (pointer != MousePointer::Default)
        QApplication::setOverrideCursor(QCursor(toQtCursor(pointer)));
}

MousePointer screenPointer() { return currentScreenPointer; }

Size screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {1024, 768};
    return {s->geometry().width(), s->geometry().height()};
}

Rect workArea()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {0, 0, 1024, 768};
    const QRect r = s->availableGeometry();
    return Rect::fromSize(r.x(), r.y(), r.width(), r.height());
}

void queueTabKey(bool backwards)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    const int key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers m = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, m));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, m));
}

Form* activeForm()
{
    QWidget* w = QApplication::activeWindow();
    Window* window = w ? windowOfWidget(w) : nullptr;
    return window ? window->impl().form : nullptr;
}

} // namespace platform
