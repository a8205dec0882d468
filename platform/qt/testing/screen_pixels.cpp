/*
 * Reads back the screen pixels over a window by grabbing the root window across the widget's
 * rectangle. screenPixelsOnceDrawn repeats that read until it agrees with the window's own picture
 * from windowPicture, or until the time runs out.
 */
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/surface_qt.h"
#include "platform/qt/window_qt.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace platform::testing {

Surface screenPixels(const Window& window)
{
    QWidget* widget = const_cast<Window&>(window).impl().widget.data();
    // A missing, hidden or zero-sized widget gives an empty 0×0 picture, with nothing grabbed.
    if (!widget || !widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return Surface(0, 0);
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return Surface(0, 0);
    // mapToGlobal gives a place on the whole desktop, while grabWindow takes coordinates within
    // this screen, so the screen's top-left is taken off.
    const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    // Window 0 is the root window: the pixels as the server composed them.
    const QImage image =
        screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage().convertToFormat(QImage::Format_RGB32);
    Surface picture(image.width(), image.height());
    picture.impl().image = image;
    return picture;
}

Surface screenPixelsOnceDrawn(const Window& window, int ms)
{
    Surface onScreen = screenPixels(window);
    // The result of waitUntil is ignored: onScreen keeps the last read either way, so a timed-out
    // wait still returns a picture.
    waitUntil([&] {
        onScreen = screenPixels(window);
        const Surface drawn = windowPicture(window);
        if (onScreen.width() != drawn.width() || onScreen.height() != drawn.height())
            return false;
        long same = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                same += onScreen.pixel(x, y) == drawn.pixel(x, y);
        // The test is done in long arithmetic. For example, a 100×50 window has 5000 pixels and
        // needs at least 4750 equal ones.
        return same * 100 >= 95L * drawn.width() * drawn.height();
    }, ms);
    return onScreen;
}

} // namespace platform::testing
