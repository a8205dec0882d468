#pragma once
// Waiting in a test for what must happen outside an event loop (a process ending, a file written): the condition
// is looked at every few milliseconds, and the wait ends as soon as it holds, or once the limit has passed.

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Whether `done` held within `limit`, looked at every `every`.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
                    std::chrono::milliseconds every = std::chrono::milliseconds(5))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}

}  // namespace test_support
