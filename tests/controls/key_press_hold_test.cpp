// The pressed-key hold: measured on a clock that never wraps, and over exactly when the time has passed.
#include "controls/key_press_hold.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(KeyPressHold, RunsOnTheSteadyClock) { EXPECT_TRUE(KeyPressClock::is_steady); }

TEST(KeyPressHold, EndsWhenTheHoldHasPassed)
{
    // A clock that moves 50 ms at each reading: the first reading starts the hold, four more reach 200 ms.
    KeyPressClock::time_point t{};
    int readings = 0;
    HoldKeyPress(std::chrono::milliseconds(200), [&] {
        ++readings;
        const KeyPressClock::time_point now = t;
        t += std::chrono::milliseconds(50);
        return now;
    });
    EXPECT_EQ(readings, 5);
}

TEST(KeyPressHold, AClockNearItsEndStillEnds)
{
    // Readings close to the largest time the clock can give: the hold is a difference of readings, so
    // nothing depends on where the clock stands.
    KeyPressClock::time_point t = KeyPressClock::time_point::max() - std::chrono::milliseconds(300);
    int readings = 0;
    HoldKeyPress(std::chrono::milliseconds(200), [&] {
        ++readings;
        const KeyPressClock::time_point now = t;
        t += std::chrono::milliseconds(100);
        return now;
    });
    EXPECT_EQ(readings, 3);
}

}  // namespace
}  // namespace controls
