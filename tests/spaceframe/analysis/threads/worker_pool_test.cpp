// The threads of an analysis run: every piece of work is done exactly once, whatever the number of
// threads, and the thread count follows the processors the program may use and its limits.

#include "spaceframe/analysis/threads/analysis_threads.h"
#include "spaceframe/analysis/threads/hand_out_choice.h"
#include "spaceframe/analysis/threads/worker_pool.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kiv3d {
namespace {

struct PieceCase {
    int threads;
    std::int64_t count;
    std::int64_t piece;
};

class HandingOut : public ::testing::TestWithParam<PieceCase> {};

TEST_P(HandingOut, EveryItemOnceInWholePieces)
{
    const PieceCase c = GetParam();
    WorkerPool pool(c.threads);
    std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.count));
    std::atomic<int> pieces{0};
    pool.ForEachPiece(c.count, c.piece, [&](std::int64_t begin, std::int64_t end) {
        ++pieces;
        EXPECT_LT(begin, end);
        EXPECT_LE(end - begin, std::max<std::int64_t>(c.piece, 1));
        // Pieces start on multiples of the piece size, so callers can keep their own grouping of items.
        EXPECT_EQ(begin % std::max<std::int64_t>(c.piece, 1), 0);
        for (std::int64_t k = begin; k < end; ++k)
            ++seen[static_cast<std::size_t>(k)];
    });
    for (std::int64_t k = 0; k < c.count; ++k)
        ASSERT_EQ(seen[static_cast<std::size_t>(k)].load(), 1) << "item " << k;
    const std::int64_t piece = std::max<std::int64_t>(c.piece, 1);
    EXPECT_EQ(pieces.load(), (c.count + piece - 1) / piece);
}

INSTANTIATE_TEST_SUITE_P(Counts, HandingOut,
                         ::testing::Values(PieceCase{1, 0, 4}, PieceCase{4, 0, 4}, PieceCase{4, 1, 4},
                                           PieceCase{4, 3, 4}, PieceCase{4, 4, 4}, PieceCase{4, 5, 4},
                                           PieceCase{3, 1000, 7}, PieceCase{8, 4097, 16}, PieceCase{2, 10, 0},
                                           PieceCase{1, 100, 3}));

TEST(WorkerPool, OneThreadRunsEverythingInlineAndCountsBelowOneMeanOne)
{
    for (const int threads : {1, 0, -3}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), 1);
        std::vector<std::thread::id> ids;
        pool.ForEachPiece(10, 2, [&](std::int64_t, std::int64_t) { ids.push_back(std::this_thread::get_id()); });
        ASSERT_EQ(ids.size(), 5u);
        for (const std::thread::id id : ids)
            EXPECT_EQ(id, std::this_thread::get_id());
    }
}

// Thousands of hand-outs in a row, as the factorisation makes them: a lost wake-up would hang here, and a
// piece run twice or not at all would show in the sum.
TEST(WorkerPool, ManyHandOutsInARowLoseNothing)
{
    WorkerPool pool(4);
    std::atomic<std::int64_t> sum{0};
    std::int64_t expected = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::int64_t count = 1 + round % 37;
        pool.ForEachPiece(count, 2, [&](std::int64_t begin, std::int64_t end) {
            for (std::int64_t k = begin; k < end; ++k)
                sum += k + 1;
        });
        expected += count * (count + 1) / 2;
    }
    EXPECT_EQ(sum.load(), expected);
}

// The factorisation keeps to whichever way of updating proves cheaper per multiply-add, tries both at the
// start, and tries the dearer one again now and then.
TEST(HandOutChoice, KeepsToTheCheaperWayAndTriesTheOtherNowAndThen)
{
    struct Case {
        double aloneCost, handedOutCost;  // seconds per multiply-add
        bool handOutExpected;
    };
    for (const Case c : {Case{2e-11, 5e-12, true}, Case{5e-12, 2e-11, false}}) {
        HandOutChoice choice;
        int handedOut = 0, alone = 0, other = 0;
        for (int update = 0; update < 200; ++update) {
            const bool handOut = choice.HandOut();
            (handOut ? handedOut : alone) += 1;
            if (update >= 8 && handOut != c.handOutExpected)
                ++other;
            const double multiplyAdds = 1e7 + 1e5 * (update % 7);  // updates of different sizes
            choice.Record(handOut, (handOut ? c.handedOutCost : c.aloneCost) * multiplyAdds, multiplyAdds);
        }
        EXPECT_GE(std::min(handedOut, alone), 4);  // both ways tried
        EXPECT_GT(other, 0);                        // the dearer way is tried again
        EXPECT_LE(other, 200 / 16);                 // but seldom
    }
}

// A way that turns dearer while the run lasts (other programs start) is left for the other.
TEST(HandOutChoice, FollowsAChangeOfTheMachinesLoad)
{
    HandOutChoice choice;
    auto run = [&choice](int updates, double handedOutCost, int countFrom) {
        int handedOut = 0;
        for (int update = 0; update < updates; ++update) {
            const bool handOut = choice.HandOut();
            if (update >= countFrom)
                handedOut += handOut;
            choice.Record(handOut, (handOut ? handedOutCost : 1e-11) * 1e7, 1e7);
        }
        return handedOut;
    };
    EXPECT_GE(run(200, 1e-12, 100), 95);  // handing out is cheap: nearly every update is handed out
    EXPECT_LE(run(200, 1e-10, 100), 4);   // it turns dear: only the occasional retry
}

class ThreadCount : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("KIV3D_ANALYSIS_THREADS"))
            saved = old, hadValue = true;
        unsetenv("KIV3D_ANALYSIS_THREADS");
    }
    void TearDown() override
    {
        if (hadValue)
            setenv("KIV3D_ANALYSIS_THREADS", saved.c_str(), 1);
        else
            unsetenv("KIV3D_ANALYSIS_THREADS");
    }
    std::string saved;
    bool hadValue = false;
};

TEST_F(ThreadCount, FollowsTheProcessorsAndTheLimits)
{
    const int processors = AvailableProcessors();
    ASSERT_GE(processors, 1);
    EXPECT_EQ(AnalysisThreadCount(0), processors);
    EXPECT_EQ(AnalysisThreadCount(-1), processors);
    EXPECT_EQ(AnalysisThreadCount(1), 1);
    EXPECT_EQ(AnalysisThreadCount(processors + 5), processors);

    setenv("KIV3D_ANALYSIS_THREADS", "1", 1);
    EXPECT_EQ(AnalysisThreadCount(0), 1);
    // A value that is no positive whole number is no limit.
    for (const char* text : {"0", "-2", "two", "", "3x"}) {
        setenv("KIV3D_ANALYSIS_THREADS", text, 1);
        EXPECT_EQ(AnalysisThreadCount(0), processors) << '"' << text << '"';
    }
}

// A program started on a restricted set of processors (as `taskset` does) counts only those, so that its
// threads never outnumber the processors it may use.
TEST_F(ThreadCount, CountsOnlyTheProcessorsTheProgramMayRunOn)
{
    cpu_set_t old;
    ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
    int first = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu)
        if (CPU_ISSET(cpu, &old))
            first = cpu;
    ASSERT_GE(first, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int restricted = AvailableProcessors();
    const int threads = AnalysisThreadCount(0);
    sched_setaffinity(0, sizeof old, &old);
    EXPECT_EQ(restricted, 1);
    EXPECT_EQ(threads, 1);
}

}  // namespace
}  // namespace kiv3d
