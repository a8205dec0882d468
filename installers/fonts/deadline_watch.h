#pragma once
// A watch on work that may wait for ever in this process itself (the window's toolkit listing the fonts through
// fontconfig, which a pipe in a fonts folder holds): unless the work is done by the deadline, the watch runs what
// it was given on a thread of its own, which is meant to end the program saying why.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace installers::fonts {

class DeadlineWatch {
public:
    // Starts watching: `atDeadline` runs on the watch's thread once the deadline has passed without Done.
    DeadlineWatch(std::chrono::milliseconds deadline, std::function<void()> atDeadline);
    // Done, if it was not yet; returns at once unless `atDeadline` is running.
    ~DeadlineWatch();
    DeadlineWatch(const DeadlineWatch&) = delete;
    DeadlineWatch& operator=(const DeadlineWatch&) = delete;

    // The work is done: `atDeadline` will not run.
    void Done();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace installers::fonts
