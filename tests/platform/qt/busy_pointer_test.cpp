// The busy pointer shows over the program while it lives and gives the pointer before it back, also when the
// run it guards fails with an exception; nested busy runs restore in turn.
#include "platform/qt/busy_pointer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <stdexcept>

#include "platform/qt/application.h"

namespace {

using platform::MousePointer;

// Gives the shape of the toolkit's override cursor, or the arrow when none is set, so that both
// cases compare with one expectation.
Qt::CursorShape overrideShape()
{
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

// Each test starts and ends with the default pointer, so a pointer left by a failing test does not
// carry into the next one; the application is made first, before any pointer is set.
class BusyPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        platform::setScreenPointer(MousePointer::Default);
    }
    void TearDown() override { platform::setScreenPointer(MousePointer::Default); }
};

TEST_F(BusyPointerTest, ShowsTheHourglassWhileItLivesAndTheDefaultAfter)
{
    {
        platform::BusyPointer busy;
        EXPECT_EQ(platform::screenPointer(), MousePointer::Hourglass);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(platform::screenPointer(), MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BusyPointerTest, ARunThatFailsWithAnExceptionStillGetsItsPointerBack)
{
    // Starting from the cross rather than the default shows that the pointer before the run comes
    // back, not a reset to the default.
    platform::setScreenPointer(MousePointer::Cross);
    EXPECT_THROW(
        {
            platform::BusyPointer busy(MousePointer::ArrowHourglass);
            EXPECT_EQ(overrideShape(), Qt::BusyCursor);
            throw std::runtime_error("the run failed");
        },
        std::runtime_error);
    EXPECT_EQ(platform::screenPointer(), MousePointer::Cross);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
}

TEST_F(BusyPointerTest, NestedRunsRestoreInTurn)
{
    platform::BusyPointer outer(MousePointer::ArrowHourglass);
    {
        platform::BusyPointer inner;
        EXPECT_EQ(platform::screenPointer(), MousePointer::Hourglass);
    }
    // The inner pointer gave back the outer's hourglass arrow, not the default, so each pointer
    // restores the one it found.
    EXPECT_EQ(platform::screenPointer(), MousePointer::ArrowHourglass);
    EXPECT_EQ(overrideShape(), Qt::BusyCursor);
}

}  // namespace
