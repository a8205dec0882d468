#include "spaceframe/analysis/threads/worker_pool.h"

#include <algorithm>

namespace kiv3d {

namespace {

constexpr std::uint64_t CountBits = 0xFFFFFFFFu;
constexpr std::uint64_t Closed = CountBits;

std::uint32_t handOutOf(std::uint64_t state) { return static_cast<std::uint32_t>(state >> 32); }

// The threads wait for each other between the hand-outs of a loop that runs thousands of times a run. A
// short busy wait catches the next one without the cost of going to sleep and being woken; after it they
// sleep in the kernel, so an idle pool costs nothing.
constexpr int SpinRounds = 1000;

inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(std::max(threads, 1))
{
    workers_.reserve(static_cast<std::size_t>(threads_ - 1));
    // Each thread starts from hand-out 0, whenever it actually begins to run: one that begins late then
    // sees at once that hand-outs (or the stop) came meanwhile.
    for (int worker = 1; worker < threads_; ++worker)
        workers_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool()
{
    stopping_.store(true, std::memory_order_release);
    const std::uint64_t next = (std::uint64_t(handOutOf(state_.load()) + 1u) << 32) | Closed;
    state_.store(next, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(sleepLock_);  // a thread between its check and its sleep gets the call
    }
    nextHandOut_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void WorkerPool::WorkerLoop()
{
    std::uint32_t seen = 0;
    for (;;) {
        // Wait for the next hand-out.
        std::uint64_t state = state_.load(std::memory_order_acquire);
        for (int round = 0; handOutOf(state) == seen && round < SpinRounds; ++round) {
            pause();
            state = state_.load(std::memory_order_acquire);
        }
        if (handOutOf(state) == seen) {
            std::unique_lock<std::mutex> lock(sleepLock_);
            nextHandOut_.wait(lock, [&] {
                state = state_.load(std::memory_order_acquire);
                return handOutOf(state) != seen;
            });
        }
        if (stopping_.load(std::memory_order_acquire))
            return;
        seen = handOutOf(state);
        // Join it while it is open.
        bool joined = false;
        while (handOutOf(state) == seen && (state & CountBits) != Closed) {
            if (state_.compare_exchange_weak(state, state + 1, std::memory_order_acq_rel,
                                             std::memory_order_acquire)) {
                joined = true;
                break;
            }
        }
        if (!joined)
            continue;
        (*task_)();
        finished_.fetch_add(1, std::memory_order_acq_rel);
        {
            std::lock_guard<std::mutex> lock(sleepLock_);
        }
        allFinished_.notify_one();
    }
}

void WorkerPool::Run(const std::function<void()>& task)
{
    task_ = &task;
    finished_.store(0, std::memory_order_relaxed);
    const std::uint32_t handOut = handOutOf(state_.load(std::memory_order_relaxed)) + 1u;
    state_.store(std::uint64_t(handOut) << 32, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(sleepLock_);
    }
    nextHandOut_.notify_all();
    task();
    const std::uint64_t last = state_.exchange((std::uint64_t(handOut) << 32) | Closed, std::memory_order_acq_rel);
    const std::uint32_t joined = static_cast<std::uint32_t>(last & CountBits);
    for (int round = 0; finished_.load(std::memory_order_acquire) != joined && round < SpinRounds; ++round)
        pause();
    if (finished_.load(std::memory_order_acquire) != joined) {
        std::unique_lock<std::mutex> lock(sleepLock_);
        allFinished_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == joined; });
    }
    task_ = nullptr;
}

void WorkerPool::ForEachPiece(std::int64_t count, std::int64_t piece,
                              const std::function<void(std::int64_t, std::int64_t)>& body)
{
    if (count <= 0)
        return;
    piece = std::max<std::int64_t>(piece, 1);
    if (threads_ == 1 || count <= piece) {
        for (std::int64_t begin = 0; begin < count; begin += piece)
            body(begin, std::min(begin + piece, count));
        return;
    }
    std::atomic<std::int64_t> next{0};
    Run([&] {
        for (;;) {
            const std::int64_t begin = next.fetch_add(piece, std::memory_order_relaxed);
            if (begin >= count)
                return;
            body(begin, std::min(begin + piece, count));
        }
    });
}

}  // namespace kiv3d
