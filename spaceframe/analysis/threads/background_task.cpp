/*
 * Runs one bool-returning job on its own thread, or inline when none starts.
 */
#include "spaceframe/analysis/threads/background_task.h"

#include <system_error>
#include <utility>

namespace kiv3d {

BackgroundTask::~BackgroundTask() { Finish(); }

void BackgroundTask::Start(std::function<bool()> work)
{
    Finish();
    work_ = std::move(work);
    try {
        // The thread uses this object's members, so the destructor must join it first.
        thread_ = std::thread([this] { result_ = work_(); });
    } catch (const std::system_error&) {
        result_ = work_();
    }
}

bool BackgroundTask::Finish()
{
    if (thread_.joinable())
        thread_.join();
    const bool result = result_;
    // Reset so a later Finish without Start returns true.
    result_ = true;
    return result;
}

}  // namespace kiv3d
