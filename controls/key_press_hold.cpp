#include "controls/key_press_hold.h"

#include <thread>

namespace controls {

void HoldKeyPress(std::chrono::milliseconds hold, const std::function<KeyPressClock::time_point()>& now)
{
    const KeyPressClock::time_point start = now();
    for (;;) {
        const auto passed = now() - start;
        if (passed >= hold) return;
        std::this_thread::sleep_for(std::min<KeyPressClock::duration>(hold - passed, std::chrono::milliseconds(5)));
    }
}

}  // namespace controls
