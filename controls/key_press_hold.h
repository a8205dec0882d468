// The pressed look of an on-screen key is held for a moment before the key acts. The hold is measured
// on the steady clock, which never jumps or wraps (a time-of-day clock wraps at midnight, and a wait on
// it would then never end).
#pragma once

#include <chrono>
#include <functional>

namespace controls {

using KeyPressClock = std::chrono::steady_clock;
static_assert(KeyPressClock::is_steady);

inline constexpr std::chrono::milliseconds KeyPressHold{200};

// Waits until `hold` has passed on the clock `now` reads; no window events are processed meanwhile.
void HoldKeyPress(std::chrono::milliseconds hold = KeyPressHold,
                  const std::function<KeyPressClock::time_point()>& now = KeyPressClock::now);

}  // namespace controls
