/*
 * Waits on a condition variable in its own thread until either Done sets the shared flag or the
 * deadline passes, running the callback only in the latter case.
 */
#include "installers/fonts/deadline_watch.h"

#include <utility>

namespace installers::fonts {

DeadlineWatch::DeadlineWatch(std::chrono::milliseconds deadline, std::function<void()> atDeadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    thread_ = std::thread([this, until, atDeadline = std::move(atDeadline)] {
        std::unique_lock lock(mutex_);
        // The predicate also catches a Done that came before this thread first locked, and
        // spurious wakeups.
        if (changed_.wait_until(lock, until, [this] { return done_; })) return;
        // The callback runs without the mutex held, so a Done from another thread is not held up
        // by it.
        lock.unlock();
        atDeadline();
    });
}

DeadlineWatch::~DeadlineWatch()
{
    Done();
    thread_.join();
}

void DeadlineWatch::Done()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
}

}  // namespace installers::fonts
