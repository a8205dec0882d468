#pragma once
// A small set of threads kept for the length of an analysis run, so that the run's steps can share their
// heavy loops out without starting threads each time: the element steps hand out a batch of elements at
// a time, thousands of times a run. The thread that asks for the work takes part itself, so a pool of one
// thread runs everything inline and starts no thread at all.
//
// A hand-out never waits for a thread that has not yet come: the pool's threads join a hand-out only
// while it is open, and the asking thread, once it finds no work left, closes it and waits only for those
// that joined. On a busy machine, where a sleeping thread may take milliseconds to be woken, the work is
// then simply done by fewer threads, never held up. Splitting never changes what is computed: every
// caller gives each item of work to exactly one thread and keeps the order of the arithmetic inside an
// item, so the results are the same for any number of threads.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kiv3d {

class WorkerPool {
public:
    // `threads` counts the calling thread; values below 1 count as 1.
    explicit WorkerPool(int threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    int Threads() const { return threads_; }

    // Hands the items [0, count) out in pieces of `piece` items (a piece starts at a multiple of `piece`),
    // each piece to whichever thread is free first, so a thread slowed down by other programs on the
    // machine simply takes fewer pieces. body(begin, end) runs once for every piece; it returns when all
    // pieces are done. Runs inline when there is one thread or one piece. Not re-entrant: a body must not
    // hand out work itself.
    void ForEachPiece(std::int64_t count, std::int64_t piece,
                      const std::function<void(std::int64_t begin, std::int64_t end)>& body);

private:
    void WorkerLoop();
    // Runs `task` on the calling thread and on every pool thread that joins before the calling thread is
    // done with it; the task must cope with being run by any number of threads.
    void Run(const std::function<void()>& task);

    int threads_ = 1;
    std::vector<std::thread> workers_;
    const std::function<void()>* task_ = nullptr;
    // The current hand-out: its number in the high 32 bits; in the low ones the threads that joined it, or
    // Closed once it takes no more.
    std::atomic<std::uint64_t> state_{0};
    std::atomic<std::uint32_t> finished_{0};  // joined threads done with the current hand-out
    std::atomic<bool> stopping_{false};
    // Where the threads sleep after their short busy wait: the pool's threads until the next hand-out,
    // the asking thread until the threads that joined are done.
    std::mutex sleepLock_;
    std::condition_variable nextHandOut_;
    std::condition_variable allFinished_;
};

}  // namespace kiv3d
