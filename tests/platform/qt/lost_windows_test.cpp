// The X server's errors about a window another program destroyed are passed over while the toolkit still uses
// it; once a window with that id is shown again, errors about it are heard again. The id stayed passed over for
// the session, so that a later error about a window that took the id went unheard. The events are handed to the
// program's event filters as the X connection hands them.
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_qt.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>

namespace {

namespace sim = platform::testing;

// Hands `event` to the program's native event filters; whether one of them took it (an error passed over).
bool FilteredOut(void* event)
{
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event, &result);
}

xcb_generic_error_t BadWindow(xcb_window_t window)
{
    xcb_generic_error_t error{};
    error.response_type = 0;
    error.error_code = 3;  // BadWindow
    error.resource_id = window;
    return error;
}

TEST(LostWindowsTest, ErrorsAboutAWindowDestroyedArePassedOverUntilItsIdIsShownAgain)
{
    platform::ensureApplication();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "no X server";
    platform::watchForLostWindows();
    QWidget other;  // a window of the program's that stays: errors about it are heard all along
    other.setGeometry(60, 60, 200, 100);
    other.show();
    auto* lost = new QWidget;
    lost->setAttribute(Qt::WA_DeleteOnClose);
    lost->setGeometry(300, 60, 200, 100);
    lost->show();
    QPointer<QWidget> gone(lost);
    ASSERT_TRUE(sim::waitUntil([&] {
        return other.windowHandle() && other.windowHandle()->isExposed() && lost->windowHandle() && lost->windowHandle()->isExposed();
    }));
    const auto id = static_cast<xcb_window_t>(lost->winId());
    const auto otherId = static_cast<xcb_window_t>(other.winId());

    xcb_generic_error_t error = BadWindow(id);
    EXPECT_FALSE(FilteredOut(&error)) << "an error about a window never destroyed was passed over";

    // Another program destroys it (the X server says so).
    xcb_destroy_notify_event_t destroyed{};
    destroyed.response_type = XCB_DESTROY_NOTIFY;
    destroyed.event = id;
    destroyed.window = id;
    EXPECT_FALSE(FilteredOut(&destroyed));
    error = BadWindow(id);
    EXPECT_TRUE(FilteredOut(&error)) << "an error about the window destroyed was not passed over";
    xcb_generic_error_t otherError = BadWindow(otherId);
    EXPECT_FALSE(FilteredOut(&otherError)) << "an error about another window was passed over";
    // The program closes the window it lost; the one it keeps stays.
    ASSERT_TRUE(sim::waitUntil([&] { return !gone; })) << "the window destroyed was not closed";
    EXPECT_TRUE(other.isVisible());

    // A window shown again with the id: its errors are news again.
    xcb_map_notify_event_t mapped{};
    mapped.response_type = XCB_MAP_NOTIFY;
    mapped.event = id;
    mapped.window = id;
    EXPECT_FALSE(FilteredOut(&mapped));
    error = BadWindow(id);
    EXPECT_FALSE(FilteredOut(&error)) << "an error about a window that has the id again was passed over";
}

}  // namespace
