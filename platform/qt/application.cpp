#include "platform/qt/application.h"
#include "platform/qt/window_qt.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <signal.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
MousePointer currentScreenPointer = MousePointer::Default;

QtMessageHandler handlerBeforeStart = nullptr;

// The display the toolkit was to use, for the message when none could be.
std::string DisplayTried()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string tried = x11 && *x11 ? "DISPLAY=" + std::string(x11) : "DISPLAY is not set";
    if (wayland && *wayland) tried += ", WAYLAND_DISPLAY=" + std::string(wayland);
    return tried;
}

// While the application is made: the toolkit ends a program that has no display to show windows on (none set,
// or an X server that is not there) with a fatal message and an abort, as if it had crashed. The message is
// written with a line saying what is missing, and the program ends with 1 instead. Other messages go on as
// before.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (handlerBeforeStart)
            handlerBeforeStart(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
        return;
    }
    std::fprintf(stderr, "%s\nEkran kullanılamadı, pencere açılamıyor / No display could be used to show the window "
                         "(%s)\n",
                 qUtf8Printable(message), DisplayTried().c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "kiv";
    static char* argv[] = {name, nullptr};
    handlerBeforeStart = qInstallMessageHandler(EndWithoutDisplay);
    new QApplication(argc, argv); // lives as long as the program
    qInstallMessageHandler(handlerBeforeStart);
    // Qt takes the user's locale for the C library too; a Turkish LC_NUMERIC would make printf write 1.5 as
    // "1,5" and strtod stop at the point. Numbers keep "." whatever the regional settings. The letter case of
    // the C library stays the user's (under a Turkish one "I" has no small letter): names are matched in any
    // letter case through platform/text/ascii_letters.h, never through tolower or toupper.
    std::setlocale(LC_NUMERIC, "C");
}

namespace {
// Does nothing: the write that raised the signal fails with EPIPE, which its caller handles.
void OnBrokenPipe(int) {}
} // namespace

void passOverBrokenPipes()
{
    // A handler, not SIG_IGN: an ignored signal stays ignored in every program started from here, while a
    // handled one goes back to its default when a program is started, so their pipes behave as usual.
    struct sigaction action {};
    action.sa_handler = OnBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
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
