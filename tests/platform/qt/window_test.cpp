#include "platform/qt/application.h"
#include "platform/qt/control.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/timer.h"
#include "platform/qt/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace sim = platform::testing;

namespace {

// A form with one child window that records its events.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        form = std::make_unique<Form>();
        form->setFrameless(true);
        form->setGeometry(100, 100, 200, 150);
        child = std::make_unique<Window>(form.get());
        child->setGeometry(20, 30, 60, 40);
        auto record = [this](const char* what) {
            return [this, what](MouseEvent& m) {
                log.push_back(std::string(what) + " " + std::to_string(m.button));
            };
        };
        child->onMouseDown = record("down");
        child->onMouseUp = record("up");
        child->onClick = [this] { log.push_back("click"); };
        child->onDoubleClick = [this] { log.push_back("dblclick"); };
        form->show();
        sim::flush();
        log.clear();
    }
    void TearDown() override { sim::moveMouseAway(); }

    std::unique_ptr<Form> form;
    std::unique_ptr<Window> child;
    std::vector<std::string> log;
};

} // namespace

TEST_F(WindowTest, GeometryIsInPixelsOfTheParent)
{
    EXPECT_EQ(child->left(), 20);
    EXPECT_EQ(child->top(), 30);
    EXPECT_EQ(child->width(), 60);
    EXPECT_EQ(child->height(), 40);
    EXPECT_EQ(child->surface().width(), 60);
    EXPECT_EQ(child->surface().height(), 40);
    const Point origin = child->toScreen({0, 0});
    EXPECT_EQ(child->fromScreen(origin), (Point{0, 0}));
    EXPECT_EQ(child->parent(), form.get());
    ASSERT_EQ(form->children().size(), 1u);
    EXPECT_EQ(form->children()[0], child.get());
}

TEST_F(WindowTest, ResizeFromCodeIsReportedOnceAndResizesTheSurface)
{
    int resizes = 0;
    child->onResize = [&] { ++resizes; };
    child->setHeight(55);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(child->surface().height(), 55);
    sim::flush();
    EXPECT_EQ(resizes, 1);
    child->setHeight(55);
    EXPECT_EQ(resizes, 1);
}

TEST_F(WindowTest, ResizeHandlerMaySetTheSizeAgain)
{
    int resizes = 0;
    child->onResize = [&] {
        ++resizes;
        child->setHeight(25); // a control that keeps its own height
    };
    child->setHeight(80);
    EXPECT_EQ(child->height(), 25);
    EXPECT_EQ(resizes, 2);
}

TEST_F(WindowTest, ClickFollowsALeftReleaseOverTheWindow)
{
    sim::click(*child, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "up 1", "click"}));
}

TEST_F(WindowTest, ReleaseOutsideReachesThePressedWindowButIsNoClick)
{
    sim::pressMouse(*child, MouseButton::Left, {10, 10});
    sim::releaseMouse(*form, MouseButton::Left, {190, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "up 1"}));
}

TEST_F(WindowTest, RightButtonGivesNoClick)
{
    sim::click(*child, {10, 10}, MouseButton::Right);
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "up 2"}));
}

TEST_F(WindowTest, DoubleClickReplacesTheSecondPress)
{
    sim::doubleClick(*child, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "up 1", "click", "dblclick", "up 1"}));
}

TEST_F(WindowTest, MovesWithoutButtonsReachTheWindowUnderThePointer)
{
    std::vector<MouseEvent> moves;
    child->onMouseMove = [&](MouseEvent& m) { moves.push_back(m); };
    sim::moveMouse(*child, {5, 6});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().button, 0);
    EXPECT_FLOAT_EQ(moves.back().x, 5);
    EXPECT_FLOAT_EQ(moves.back().y, 6);
}

TEST_F(WindowTest, WindowFromPointFollowsThePointerAndTheShape)
{
    sim::moveMouse(*child, {1, 1});
    EXPECT_TRUE(child->isUnderCursor());
    EXPECT_EQ(windowAt(cursorPosition()), child.get());
    sim::moveMouse(*form, {5, 5});
    EXPECT_FALSE(child->isUnderCursor());
    EXPECT_EQ(windowAt(cursorPosition()), form.get());

    Region shape(Rect{0, 0, 60, 40});
    shape.subtract({0, 0, 2, 1});
    child->setShape(shape);
    sim::moveMouse(*child, {0, 0});
    EXPECT_FALSE(child->isUnderCursor());
    sim::moveMouse(*child, {2, 0});
    EXPECT_TRUE(child->isUnderCursor());
    sim::moveMouseAway();
    EXPECT_EQ(windowAt(cursorPosition()), nullptr);
}

TEST_F(WindowTest, CaptureSendsMovesElsewhereToTheCapturingWindow)
{
    std::vector<MouseEvent> moves;
    child->onMouseMove = [&](MouseEvent& m) { moves.push_back(m); };
    child->setCapture();
    EXPECT_TRUE(child->hasCapture());
    sim::moveMouse(*form, {150, 120});
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.back().x, 130);
    child->releaseCapture();
    EXPECT_FALSE(child->hasCapture());
}

TEST_F(WindowTest, AccessKeysAreTypedWithAlt)
{
    std::string keys;
    child->onAccessKey = [&](const std::string& k) { keys += k; };
    child->setAccessKeys("O");
    EXPECT_EQ(child->accessKeys(), "o");
    sim::typeAccessKey(*form, 'o');
    EXPECT_EQ(keys, "o");
    sim::typeAccessKey(*form, 'x');
    EXPECT_EQ(keys, "o");
}

TEST_F(WindowTest, KeysReachTheFocusedWindowWithTheirCodes)
{
    std::vector<KeyEvent> keys;
    child->setCanFocus(true);
    child->onKeyDown = [&](KeyEvent& k) { keys.push_back(k); };
    child->setFocus();
    sim::pressKey(*child, KeyCode::Left);
    sim::pressKey(*child, 'A', ShiftState::Shift);
    // Shift + A: the Shift key itself comes down first, as on the real keyboard.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].keyCode, 37);
    EXPECT_EQ(keys[1].keyCode, KeyCode::Shift);
    EXPECT_EQ(keys[2].keyCode, 65);
    EXPECT_EQ(keys[2].shift, ShiftState::Shift);
}

TEST_F(WindowTest, DrawingShowsAfterEventsRun)
{
    int paints = 0;
    child->onPaint = [&] { ++paints; };
    sim::flush();
    const int before = paints;
    child->surface().fillRect({0, 0, 10, 10}, 0x0000FF);
    child->surface().fillRect({0, 0, 5, 5}, 0x00FF00);
    sim::flush();
    EXPECT_EQ(paints, before + 1);
}

TEST_F(WindowTest, ShowAndHideAreReported)
{
    std::vector<std::string> events;
    child->onShow = [&] { events.push_back("show"); };
    child->onHide = [&] { events.push_back("hide"); };
    child->hide();
    EXPECT_FALSE(child->visible());
    child->show();
    EXPECT_TRUE(child->isShown());
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show"}));
}

TEST_F(WindowTest, UnloadAsksFirstAndMayBeCancelled)
{
    bool cancel = true;
    int unloads = 0;
    form->onQueryUnload = [&](bool& c) { c = cancel; };
    form->onUnload = [&] { ++unloads; };
    EXPECT_FALSE(form->unload());
    EXPECT_TRUE(form->isShown());
    cancel = false;
    EXPECT_TRUE(form->unload());
    EXPECT_FALSE(form->isShown());
    EXPECT_EQ(unloads, 1);
}

TEST_F(WindowTest, TimersTickUntilStopped)
{
    Timer timer(5);
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3)
            timer.stop();
    };
    EXPECT_FALSE(timer.enabled());
    timer.start();
    EXPECT_TRUE(sim::waitUntil([&] { return ticks == 3; }));
    sim::wait(50);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.enabled());
    timer.setInterval(0);
    timer.start();
    sim::wait(20);
    EXPECT_EQ(ticks, 3);
}

// A plain form can be resized, minimised and maximised; with a fixed single border it keeps the size its
// code gives it, and shows only the close button.
TEST_F(WindowTest, AFixedSingleBorderKeepsTheSizeFromCodeAndDropsTheMinimiseAndMaximiseButtons)
{
    Form plain;
    plain.setGeometry(50, 50, 120, 90);
    EXPECT_TRUE(plain.userCanResize());
    EXPECT_TRUE(plain.hasMinimiseButton());
    EXPECT_TRUE(plain.hasMaximiseButton());

    plain.setFixedSingleBorder(true);
    plain.show();
    sim::flush();
    EXPECT_FALSE(plain.userCanResize());
    EXPECT_FALSE(plain.hasMinimiseButton());
    EXPECT_FALSE(plain.hasMaximiseButton());
    EXPECT_EQ(plain.width(), 120);
    EXPECT_EQ(plain.height(), 90);
    plain.setWidth(140);  // the program's own sizes still apply
    sim::flush();
    EXPECT_EQ(plain.width(), 140);
    EXPECT_EQ(plain.height(), 90);
    EXPECT_FALSE(plain.userCanResize());

    plain.setFixedSingleBorder(false);
    EXPECT_TRUE(plain.userCanResize());
    EXPECT_TRUE(plain.hasMaximiseButton());
    EXPECT_EQ(plain.width(), 140);
}

// A fixed kind keeps the size the code gives the form and leaves its border and buttons as they are (a
// frameless main window stays frameless); the size can be freed again.
TEST_F(WindowTest, AFixedKindKeepsTheSizeFromCodeAndTheBorderAsItIs)
{
    for (const WindowKind kind : {WindowKind::FixedMain, WindowKind::FixedDialog})
        for (const bool frameless : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (frameless ? " frameless" : " framed"));
            Form form;
            form.setFrameless(frameless);
            form.setGeometry(50, 50, 120, 90);
            const bool minimise = form.hasMinimiseButton(), maximise = form.hasMaximiseButton();
            form.setWindowKind(kind);
            form.show();
            sim::flush();
            EXPECT_FALSE(form.userCanResize());
            EXPECT_EQ(form.hasMinimiseButton(), minimise);
            EXPECT_EQ(form.hasMaximiseButton(), maximise);
            form.setGeometry(40, 40, 160, 100);  // the program's own sizes still apply
            sim::flush();
            EXPECT_EQ(form.width(), 160);
            EXPECT_EQ(form.height(), 100);
            EXPECT_FALSE(form.userCanResize());
            form.setWindowKind(WindowKind::Sizable);
            EXPECT_TRUE(form.userCanResize());
            EXPECT_EQ(form.width(), 160);
        }
}

// The wait for events returns once events have run, or when the time is up, and sleeps meanwhile.
TEST_F(WindowTest, WaitingForEventsRunsThemAndOtherwiseSleepsTheTimeGiven)
{
    Timer timer(30);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.start();
    const auto start = std::chrono::steady_clock::now();
    while (ticks == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) waitForEvents(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900)) << "returned with the tick";
    timer.stop();

    // With nothing to run it sleeps: a spinning wait would come back thousands of times in 100 ms.
    const auto quiet = std::chrono::steady_clock::now();
    int returns = 0;
    for (; std::chrono::steady_clock::now() - quiet < std::chrono::milliseconds(100); ++returns) waitForEvents(100);
    EXPECT_LT(returns, 20);
}

TEST_F(WindowTest, PropertiesByNameUseTwipsForPlacement)
{
    EXPECT_EQ(std::get<std::int64_t>(*getProperty(*child, "Left")), 300);
    EXPECT_TRUE(setProperty(*child, "Width", std::int64_t{1500}));
    EXPECT_EQ(child->width(), 100);
    EXPECT_TRUE(setProperty(*child, "tag", std::string("Open")));
    EXPECT_EQ(child->tag(), "Open");
    EXPECT_FALSE(setProperty(*child, "Style", std::int64_t{3}));
    EXPECT_FALSE(getProperty(*child, "Style").has_value());
}

TEST_F(WindowTest, DestroyingAFormWithLiveChildrenIsSafe)
{
    int hides = 0;
    child->onHide = [&] { ++hides; };
    form.reset();
    child->setLeft(3); // the widget is gone; calls do nothing
    EXPECT_EQ(child->width(), 0);
    child.reset();
}
