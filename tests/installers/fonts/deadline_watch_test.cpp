// The watch on work done in the program itself: it acts at the deadline unless the work is done by then, and
// being done in time neither acts nor holds the program until the deadline.

#include "installers/fonts/deadline_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace installers::fonts {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(DeadlineWatch, ActsAtTheDeadlineWhenTheWorkIsNotDone)
{
    std::atomic<bool> acted = false;
    const auto started = Clock::now();
    std::atomic<Clock::time_point> actedAt{};
    {
        DeadlineWatch watch(200ms, [&] {
            actedAt = Clock::now();
            acted = true;
        });
        const auto until = Clock::now() + 30s;
        while (!acted && Clock::now() < until) std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(acted);
    EXPECT_GE(actedAt.load() - started, 200ms);
}

TEST(DeadlineWatch, WorkDoneInTimeIsNeitherActedOnNorWaitedFor)
{
    bool acted = false;
    const auto started = Clock::now();
    {
        DeadlineWatch watch(60s, [&] { acted = true; });
        watch.Done();
    }
    {
        DeadlineWatch unfinished(60s, [&] { acted = true; });  // ended without Done: as done
    }
    EXPECT_FALSE(acted);
    EXPECT_LT(Clock::now() - started, 10s) << "the watch held the program until its deadline";
}

}  // namespace
}  // namespace installers::fonts
