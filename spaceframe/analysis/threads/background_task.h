#pragma once
// One piece of work on a thread of its own, beside what the calling thread and the worker pool do: the
// element steps write one batch's records (or read the next batch's) while the pool works on the next
// (or the current) batch, so the file's copying no longer waits for the arithmetic, nor the arithmetic
// for the file.

#include <functional>
#include <thread>

namespace kiv3d {

class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    // Waits for a task still running: declare the task after everything its work uses.
    ~BackgroundTask();

    // Finishes the task started before (its result is then lost: call Finish first to have it), then
    // starts `work`; where no thread can be started, runs it at once.
    void Start(std::function<bool()> work);
    // Waits for the task started last and gives its result; true when none was started since.
    bool Finish();

private:
    std::function<bool()> work_;
    std::thread thread_;
    bool result_ = true;
};

}  // namespace kiv3d
