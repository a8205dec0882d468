#include "spaceframe/analysis/solution/skyline_factor.h"

#include "spaceframe/analysis/solution/pivot_loads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

namespace kiv3d {

namespace {

// Pivot rows eliminated together; their update of the rows below is one product of two panels that stay
// in the processor's cache.
constexpr std::int32_t BlockRows = 32;
// Pivot rows eliminated one by one inside a block before they update the block's later rows together.
constexpr std::int32_t SubBlockRows = 8;

// Rows and vectors of the update kernel: 4 rows × 4 vectors of accumulators.
constexpr int KernelRows = 4;
constexpr int KernelVectors = 4;
// Room after each panel row for a whole kernel strip of the widest vectors.
constexpr std::int64_t PanelPadding = KernelVectors * 8 + KernelRows;

// The block's pivot rows over the columns of the rows they update (p1 .. maxEnd), zero beyond each row's
// end: `values` as stored, `scaled` divided by the pivot (0 for a lost pivot).
struct Panel {
    std::int32_t rows = 0;
    std::int64_t width = 0;   // columns p1 .. maxEnd
    std::int64_t stride = 0;  // width plus room for a whole kernel strip
    std::vector<double> values;
    std::vector<double> scaled;
    std::vector<std::int64_t> localEnd;  // each pivot row's last column, counted from p1
};

// Update of the rows origin + rowBegin .. origin + rowLimit - 1 by the panel's pivot rows:
// K(i, j) -= Σp scaled(p, i) · values(p, j) for i <= j <= origin + width - 1. V is the number of doubles in
// one vector register. rowBegin is a multiple of KernelRows, so that any split of the rows into such
// pieces groups them as one call over all rows would; each term sums its products in pivot order either
// way, so the result does not depend on the split.
template <int V>
inline __attribute__((always_inline)) void updateFollowingRows(const Panel& panel, const SkylineView& m,
                                                               std::int32_t p1, std::int64_t rowBegin,
                                                               std::int64_t rowLimit)
{
    typedef double Vec __attribute__((vector_size(V * sizeof(double)), aligned(sizeof(double))));
    constexpr std::int64_t StripWidth = KernelVectors * V;
    const std::int64_t W = panel.width;
    const std::int64_t stride = panel.stride;
    const double* values = panel.values.data();
    const double* scaled = panel.scaled.data();

    for (std::int64_t l0 = rowBegin; l0 < rowLimit; l0 += KernelRows) {
        const int rows = static_cast<int>(std::min<std::int64_t>(KernelRows, rowLimit - l0));
        // Pivot rows that end before row l0 reach none of these rows (the row ends never decrease).
        const std::int32_t firstPivot = static_cast<std::int32_t>(
            std::lower_bound(panel.localEnd.begin(), panel.localEnd.end(), l0) - panel.localEnd.begin());
        if (firstPivot >= panel.rows)
            continue;
        for (std::int64_t j0 = l0; j0 < W; j0 += StripWidth) {
            Vec acc[KernelRows][KernelVectors];
            for (int r = 0; r < KernelRows; ++r)
                for (int v = 0; v < KernelVectors; ++v)
                    acc[r][v] = Vec{} ;
            for (std::int32_t p = firstPivot; p < panel.rows; ++p) {
                const double* row = values + p * stride + j0;
                const double* coefficient = scaled + p * stride + l0;
                Vec x[KernelVectors];
                for (int v = 0; v < KernelVectors; ++v)
                    x[v] = *reinterpret_cast<const Vec*>(row + v * V);
                for (int r = 0; r < KernelRows; ++r) {
                    const double c = coefficient[r];
                    for (int v = 0; v < KernelVectors; ++v)
                        acc[r][v] += c * x[v];
                }
            }
            for (int r = 0; r < rows; ++r) {
                const std::int64_t i = l0 + r;
                const std::int32_t globalRow = static_cast<std::int32_t>(p1 + i);
                double* rowTerms = m.Terms + m.DiagonalAddress[globalRow] - i;  // rowTerms[j] is K(row, p1 + j)
                if (j0 >= i && j0 + StripWidth <= W) {
                    for (int v = 0; v < KernelVectors; ++v) {
                        Vec* target = reinterpret_cast<Vec*>(rowTerms + j0 + v * V);
                        *target -= acc[r][v];
                    }
                } else {
                    const double* lanes = reinterpret_cast<const double*>(&acc[r][0]);
                    const std::int64_t from = std::max(j0, i), to = std::min(j0 + StripWidth, W);
                    for (std::int64_t j = from; j < to; ++j)
                        rowTerms[j] -= lanes[j - j0];
                }
            }
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx512f"))) void updateFollowingRowsAvx512(const Panel& panel, const SkylineView& m,
                                                                  std::int32_t p1, std::int64_t rowBegin,
                                                                  std::int64_t rowLimit)
{
    updateFollowingRows<8>(panel, m, p1, rowBegin, rowLimit);
}

__attribute__((target("avx2,fma"))) void updateFollowingRowsAvx2(const Panel& panel, const SkylineView& m,
                                                                 std::int32_t p1, std::int64_t rowBegin,
                                                                 std::int64_t rowLimit)
{
    updateFollowingRows<4>(panel, m, p1, rowBegin, rowLimit);
}
#endif

void updateFollowingRowsPortable(const Panel& panel, const SkylineView& m, std::int32_t p1, std::int64_t rowBegin,
                                 std::int64_t rowLimit)
{
    updateFollowingRows<2>(panel, m, p1, rowBegin, rowLimit);
}

using UpdateKernel = void (*)(const Panel&, const SkylineView&, std::int32_t, std::int64_t, std::int64_t);

UpdateKernel chooseKernel()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return updateFollowingRowsAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return updateFollowingRowsAvx2;
#endif
    return updateFollowingRowsPortable;
}

// target[k] -= f · source[k] for k < count: one pivot row's reduction of a row below it within a block,
// on the critical path of the factorisation (every update of the next block waits for it).
inline __attribute__((always_inline)) void subtractScaledRow(double* target, const double* source, double f,
                                                             std::int64_t count)
{
    for (std::int64_t k = 0; k < count; ++k)
        target[k] -= f * source[k];
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx512f"))) void subtractScaledRowAvx512(double* target, const double* source, double f,
                                                                std::int64_t count)
{
    subtractScaledRow(target, source, f, count);
}

__attribute__((target("avx2,fma"))) void subtractScaledRowAvx2(double* target, const double* source, double f,
                                                               std::int64_t count)
{
    subtractScaledRow(target, source, f, count);
}
#endif

void subtractScaledRowPortable(double* target, const double* source, double f, std::int64_t count)
{
    subtractScaledRow(target, source, f, count);
}

using RowReduction = void (*)(double*, const double*, double, std::int64_t);

// The same instruction set as the update kernel, so that the two agree in how they round.
RowReduction chooseRowReduction()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return subtractScaledRowAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return subtractScaledRowAvx2;
#endif
    return subtractScaledRowPortable;
}

bool isLostPivot(double pivot, double originalDiagonal)
{
    return !(std::fabs(pivot) > platform::mechanics::thresholds::LostPivotRatio * std::fabs(originalDiagonal));
}

// Copies pivot rows [p0, p1) over the columns origin .. end(p1 - 1) into the panel, zero beyond each
// row's end, with the scaled copy for the update.
void fillPanel(Panel& panel, const SkylineView& m, std::int32_t p0, std::int32_t p1, std::int32_t origin,
               const std::vector<std::uint8_t>& lost)
{
    const std::int64_t maxEnd = m.RowEnd(p1 - 1);
    panel.rows = p1 - p0;
    panel.width = maxEnd - origin + 1;
    panel.stride = panel.width + PanelPadding;
    const std::size_t size = static_cast<std::size_t>(panel.rows) * static_cast<std::size_t>(panel.stride);
    if (panel.values.size() < size) {
        panel.values.resize(size);
        panel.scaled.resize(size);
    }
    panel.localEnd.resize(static_cast<std::size_t>(panel.rows));
    for (std::int32_t k = 0; k < panel.rows; ++k) {
        const std::int32_t p = p0 + k;
        const std::int64_t end = m.RowEnd(p);
        panel.localEnd[k] = end - origin;
        double* values = panel.values.data() + k * panel.stride;
        double* scaled = panel.scaled.data() + k * panel.stride;
        const std::int64_t count = std::max<std::int64_t>(end - origin + 1, 0);
        if (count > 0)
            std::memcpy(values, &m.At(p, origin), static_cast<std::size_t>(count) * sizeof(double));
        std::fill(values + count, values + panel.stride, 0.0);
        if (lost[p]) {
            std::fill(scaled, scaled + panel.stride, 0.0);
        } else {
            const double inverse = 1.0 / m.At(p, p);
            for (std::int64_t j = 0; j < count; ++j)
                scaled[j] = values[j] * inverse;
            std::fill(scaled + count, scaled + panel.stride, 0.0);
        }
    }
}

// The factorisation as tasks on blocks of BlockRows pivot rows: F(b) eliminates block b's own rows (once
// every earlier block has updated them) and copies them into a panel; U(b, t) updates the rows of block t
// by panel b. Each task is computed the same way whichever thread runs it, and every row block takes its
// updates in block order, so the factor is the same, bit for bit, for any number of threads.
//
// Each row block keeps its state in one atomic value: the next block whose task on it is due (its own
// number when its elimination is due), times two, plus one while a thread works on it. A thread claims
// a task that is due and ready, an elimination first (the rest waits for it), so one thread eliminates
// the next block while the others still update the rows further on. Nothing waits inside a task: a thread that other programs on the machine hold up delays
// only the row block it works on, and the others go on with the rest. A thread that finds nothing ready
// sleeps until another task is done.
class BlockedFactorisation {
public:
    // `threads`: how many may work on it at once.
    BlockedFactorisation(const SkylineView& m, std::vector<std::uint8_t>& lost, const PivotProgress& progress,
                         SkylineLoads loads, int threads)
        : m_(m), n_(m.EquationCount), lost_(lost), progress_(progress), loads_(loads),
          blocks_((m.EquationCount + BlockRows - 1) / BlockRows), kernel_(chooseKernel()),
          reduceRow_(chooseRowReduction()),
          panelSlots_(threads <= 1 ? 1 : SharedPanelSlots), panels_(static_cast<std::size_t>(panelSlots_)),
          subPanels_(static_cast<std::size_t>(panelSlots_))
    {
        originalDiagonal_.resize(static_cast<std::size_t>(n_) + 1);
        for (std::int32_t e = 1; e <= n_; ++e)
            originalDiagonal_[e] = m.At(e, e);
        if (loads_.Terms) {
            scaledLoads_.assign(static_cast<std::size_t>(n_ + 1) * static_cast<std::size_t>(loads_.Cases), 0.0);
            loadPivot_.assign(static_cast<std::size_t>(n_) + 1, 0);
        }

        const std::size_t count = static_cast<std::size_t>(blocks_);
        lastReached_.resize(count);
        state_ = std::make_unique<std::atomic<std::int64_t>[]>(count);
        updatesLeft_ = std::make_unique<std::atomic<std::int32_t>[]>(count);
        std::int64_t widest = 0;
        for (std::int32_t b = 0; b < blocks_; ++b) {
            const std::int32_t p1 = blockEnd(b);
            const std::int64_t reach = p1 <= n_ ? std::min<std::int64_t>(m.RowEnd(p1 - 1), n_) : 0;
            lastReached_[b] = reach >= p1 ? blockOf(static_cast<std::int32_t>(reach)) : b;
            if (reach >= p1)
                widest = std::max(widest, m.RowEnd(p1 - 1) - p1 + 1);
            state_[b].store(2 * std::int64_t(b), std::memory_order_relaxed);
            updatesLeft_[b].store(0, std::memory_order_relaxed);
        }
        // Each row block's updates start with the first block that reaches it; the blocks that reach a row
        // block follow each other without a gap, since the rows' last columns never decrease.
        for (std::int32_t b = blocks_ - 1; b >= 0; --b)
            for (std::int32_t t = b + 1; t <= lastReached_[b]; ++t)
                state_[t].store(2 * std::int64_t(b), std::memory_order_relaxed);

        // The panels at their largest up front: the tasks allocate nothing.
        std::int64_t longestRow = 0;
        for (std::int32_t e = 1; e <= n_; ++e)
            longestRow = std::max(longestRow, m.RowEnd(e) - e + 1);
        for (int slot = 0; slot < panelSlots_; ++slot) {
            const std::size_t size = static_cast<std::size_t>(BlockRows) * static_cast<std::size_t>(widest + PanelPadding);
            panels_[slot].values.resize(size);
            panels_[slot].scaled.resize(size);
            const std::size_t subSize =
                static_cast<std::size_t>(SubBlockRows) * static_cast<std::size_t>(longestRow + PanelPadding);
            subPanels_[slot].values.resize(subSize);
            subPanels_[slot].scaled.resize(subSize);
        }
    }

    // Claims and does tasks until every block is eliminated; any number of threads may run it at once.
    // The thread that reports progress does so between its tasks.
    void Work(bool reportsProgress)
    {
        int idleRounds = 0;
        for (;;) {
            // Read before looking for work, so a task finished meanwhile is never slept through.
            const std::uint32_t seen = finishedTasks_.load(std::memory_order_seq_cst);
            const std::int32_t frontier = advanceFrontier();
            if (reportsProgress)
                reportProgress(frontier);
            if (frontier >= blocks_) {
                // All done: the threads asleep now wait for no task, so wake them all to leave as well.
                finishedTasks_.fetch_add(1, std::memory_order_seq_cst);
                finishedTasks_.notify_all();
                return;
            }
            if (claimAndDo(frontier)) {
                idleRounds = 0;
                continue;
            }
            // Nothing ready until another task is done: a short busy wait catches that without the cost of
            // sleeping; then sleep, so that a machine busy with other programs gives the processor time
            // to the threads that have work.
            if (++idleRounds < IdleSpinRounds) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
                continue;
            }
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            finishedTasks_.wait(seen, std::memory_order_seq_cst);
            sleepers_.fetch_sub(1, std::memory_order_seq_cst);
            idleRounds = 0;
        }
    }

private:
    // Panels in use at once when threads share the work: a block's panel is needed until its last update
    // is done, and a block can be eliminated only once the panel that shared its slot is free. One thread
    // alone keeps one panel, and so goes block by block.
    static constexpr int SharedPanelSlots = 4;
    // Looks for ready work before a thread without any goes to sleep (about a hundred microseconds: in
    // a virtual machine waking a sleeping thread costs more than the wait between two blocks).
    static constexpr int IdleSpinRounds = 3000;

    std::int32_t blockBegin(std::int32_t b) const { return 1 + b * BlockRows; }
    std::int32_t blockEnd(std::int32_t b) const { return std::min(blockBegin(b) + BlockRows, n_ + 1); }
    std::int32_t blockOf(std::int32_t row) const { return (row - 1) / BlockRows; }

    bool eliminated(std::int32_t b) const { return state_[b].load(std::memory_order_acquire) > 2 * std::int64_t(b) + 1; }

    // The lowest block not yet eliminated.
    std::int32_t advanceFrontier()
    {
        std::int32_t frontier = frontier_.load(std::memory_order_acquire);
        std::int32_t next = frontier;
        while (next < blocks_ && eliminated(next))
            ++next;
        if (next != frontier) {
            std::int32_t seen = frontier;
            while (seen < next && !frontier_.compare_exchange_weak(seen, next, std::memory_order_acq_rel))
                ;
        }
        return std::max(next, frontier);
    }

    // Does one task that is due and ready; false when there is none. An elimination goes first (the
    // updates of the rows after it wait for it), then the update by the oldest panel, lowest row block
    // first: the threads then work through one panel together while it is in the processors' caches,
    // as one thread going block by block would.
    bool claimAndDo(std::int32_t frontier)
    {
        // Blocks from frontier + panelSlots_ on cannot be eliminated yet, so no row block beyond those the
        // blocks before them reach has a task ready.
        const std::int32_t lastTarget = lastReached_[std::min(frontier + panelSlots_ - 1, blocks_ - 1)];
        for (;;) {
            std::int32_t bestTarget = -1;
            std::int64_t bestState = 0, bestRank = 0;
            for (std::int32_t t = frontier; t <= lastTarget; ++t) {
                const std::int64_t state = state_[t].load(std::memory_order_acquire);
                if (state & 1)
                    continue;  // being worked on
                const std::int32_t b = static_cast<std::int32_t>(state / 2);
                if (b > t)
                    continue;  // eliminated
                if (b == t ? !panelSlotFree(t) : !eliminated(b))
                    continue;
                const std::int64_t rank = (b == t ? 0 : std::int64_t(b) + 1) * blocks_ + t;
                if (bestTarget < 0 || rank < bestRank) {
                    bestTarget = t;
                    bestState = state;
                    bestRank = rank;
                }
            }
            if (bestTarget < 0)
                return false;
            if (!state_[bestTarget].compare_exchange_strong(bestState, bestState + 1, std::memory_order_acq_rel))
                continue;  // another thread took it: look again
            const std::int32_t b = static_cast<std::int32_t>(bestState / 2), t = bestTarget;
            // An elimination makes the block's updates ready; an update, the next task on its row block.
            const std::int32_t madeReady = b == t ? eliminateBlock(t) : (updateBlock(b, t), 1);
            finishedTasks_.fetch_add(1, std::memory_order_seq_cst);
            wake(madeReady);
            return true;
        }
    }

    // Wakes as many sleeping threads as tasks were made ready (waking them all for every task costs more
    // than the work on a busy machine).
    void wake(std::int32_t tasks)
    {
        const std::int32_t sleeping = sleepers_.load(std::memory_order_seq_cst);
        for (std::int32_t k = 0; k < std::min(tasks, sleeping); ++k)
            finishedTasks_.notify_one();
    }

    bool panelSlotFree(std::int32_t b) const
    {
        if (b < panelSlots_)
            return true;
        const std::int32_t previous = b - panelSlots_;
        return eliminated(previous) && updatesLeft_[previous].load(std::memory_order_acquire) == 0;
    }

    // Gives the number of updates the block makes.
    std::int32_t eliminateBlock(std::int32_t b)
    {
        const std::int32_t p0 = blockBegin(b), p1 = blockEnd(b);

        // Within the block, in sub-blocks: each pivot row reduces the rows of its sub-block below it over
        // its whole length; then the sub-block's rows update the block's later rows as one product.
        Panel& subPanel = subPanels_[static_cast<std::size_t>(b % panelSlots_)];
        for (std::int32_t q0 = p0; q0 < p1; q0 += SubBlockRows) {
            const std::int32_t q1 = std::min(q0 + SubBlockRows, p1);
            for (std::int32_t p = q0; p < q1; ++p) {
                const double pivot = m_.At(p, p);
                if (isLostPivot(pivot, originalDiagonal_[p])) {
                    lost_[p] = 1;
                    continue;
                }
                const std::int64_t end = m_.RowEnd(p);
                const double* pivotRow = &m_.At(p, p);
                const std::int64_t lastInSubBlock = std::min<std::int64_t>(end, q1 - 1);
                for (std::int64_t i = p + 1; i <= lastInSubBlock; ++i) {
                    const double f = pivotRow[i - p] / pivot;
                    if (f == 0)
                        continue;
                    reduceRow_(&m_.At(static_cast<std::int32_t>(i), i), pivotRow + (i - p), f, end - i + 1);
                }
            }
            if (q1 < p1) {
                const std::int64_t subEnd = m_.RowEnd(q1 - 1);
                const std::int64_t rowLimit = std::min<std::int64_t>(p1 - 1, subEnd) - q1 + 1;
                if (rowLimit > 0) {
                    fillPanel(subPanel, m_, q0, q1, q1, lost_);
                    kernel_(subPanel, m_, q1, 0, rowLimit);
                }
            }
        }

        if (loads_.Terms)
            reduceBlockLoads(p0, p1);

        // The block's rows, ready to update the rows after it.
        const std::int32_t updates = lastReached_[b] - b;
        if (updates > 0)
            fillPanel(panels_[static_cast<std::size_t>(b % panelSlots_)], m_, p0, p1, p1, lost_);
        updatesLeft_[b].store(updates, std::memory_order_relaxed);
        state_[b].store(2 * std::int64_t(b) + 2, std::memory_order_release);
        return updates;
    }

    void updateBlock(std::int32_t b, std::int32_t t)
    {
        const std::int32_t p1 = blockEnd(b);
        const Panel& panel = panels_[static_cast<std::size_t>(b % panelSlots_)];
        const std::int64_t rowBegin = blockBegin(t) - p1;
        const std::int64_t rowLimit = std::min<std::int64_t>(blockEnd(t) - p1, panel.width);
        if (rowBegin < rowLimit) {
            kernel_(panel, m_, p1, rowBegin, rowLimit);
            if (loads_.Terms)
                updateLoads(panel, blockBegin(b), p1, p1 + rowBegin, p1 + rowLimit);
        }
        state_[t].store(2 * std::int64_t(b) + 2, std::memory_order_release);
        updatesLeft_[b].fetch_sub(1, std::memory_order_acq_rel);
    }

    // Reduces the loads of the block's rows [p0, p1) by its own pivots, in pivot order, and keeps each
    // pivot's loads divided by the pivot for the rows after the block.
    void reduceBlockLoads(std::int32_t p0, std::int32_t p1)
    {
        const std::size_t lc = static_cast<std::size_t>(loads_.Cases);
        for (std::int32_t p = p0; p < p1; ++p) {
            if (lost_[p])
                continue;
            const double* pivotLoads = loads_.Terms + (static_cast<std::size_t>(p) - 1) * lc + 1;
            double* scaled = scaledLoads_.data() + static_cast<std::size_t>(p) * lc;
            if (!ScalePivotLoads(pivotLoads, m_.At(p, p), scaled, lc))
                continue;
            loadPivot_[p] = 1;
            const double* row = &m_.At(p, p);
            const std::int64_t last = std::min<std::int64_t>(m_.RowEnd(p), p1 - 1);
            for (std::int64_t i = p + 1; i <= last; ++i)
                SubtractPivotLoads(loads_.Terms + (static_cast<std::size_t>(i) - 1) * lc + 1, row[i - p], scaled, lc);
        }
    }

    // Reduces the loads of rows [rowBegin, rowEnd) by the panel's pivot rows [p0, p1), in pivot order.
    void updateLoads(const Panel& panel, std::int32_t p0, std::int32_t p1, std::int64_t rowBegin, std::int64_t rowEnd)
    {
        const std::size_t lc = static_cast<std::size_t>(loads_.Cases);
        for (std::int32_t p = p0; p < p1; ++p) {
            if (!loadPivot_[p])
                continue;
            const double* scaled = scaledLoads_.data() + static_cast<std::size_t>(p) * lc;
            const double* row = panel.values.data() + (p - p0) * panel.stride - p1;  // row[i] is K(p, i)
            const std::int64_t last = std::min<std::int64_t>(m_.RowEnd(p), rowEnd - 1);
            for (std::int64_t i = rowBegin; i <= last; ++i)
                SubtractPivotLoads(loads_.Terms + (static_cast<std::size_t>(i) - 1) * lc + 1, row[i], scaled, lc);
        }
    }

    void reportProgress(std::int32_t frontier)
    {
        if (!progress_ || frontier <= reported_)
            return;
        reported_ = frontier;
        progress_(blockEnd(frontier - 1) - 1);
    }

    const SkylineView& m_;
    const std::int32_t n_;
    std::vector<std::uint8_t>& lost_;
    const PivotProgress& progress_;
    const SkylineLoads loads_;
    const std::int32_t blocks_;
    const UpdateKernel kernel_;
    const RowReduction reduceRow_;
    const int panelSlots_;
    std::vector<Panel> panels_;
    std::vector<Panel> subPanels_;
    std::vector<double> originalDiagonal_;
    std::vector<double> scaledLoads_;      // pivot p's loads divided by the pivot, from place p * Cases on
    std::vector<std::uint8_t> loadPivot_;  // 1 for a pivot with stiffness and some load
    std::vector<std::int32_t> lastReached_;  // the last block that block b updates (b itself: none)
    // Per row block t: 2 × (the block whose task on t is due, t for its elimination, t + 1 once it is
    // eliminated), + 1 while a thread does that task.
    std::unique_ptr<std::atomic<std::int64_t>[]> state_;
    std::unique_ptr<std::atomic<std::int32_t>[]> updatesLeft_;  // updates by block b not yet done
    std::atomic<std::int32_t> frontier_{0};
    std::atomic<std::uint32_t> finishedTasks_{0};  // counts every task done, to wake the sleeping threads
    std::atomic<std::int32_t> sleepers_{0};
    std::int32_t reported_ = 0;
};

// Below this much arithmetic handing the tasks out costs more than it saves.
constexpr double ParallelMultiplyAdds = 4e6;

// The arithmetic of the updates after each block, to judge whether sharing it out pays.
double blockUpdateMultiplyAdds(const SkylineView& m)
{
    const std::int32_t n = m.EquationCount;
    double total = 0;
    for (std::int32_t p0 = 1; p0 <= n; p0 += BlockRows) {
        const std::int32_t p1 = std::min(p0 + BlockRows, n + 1);
        const std::int64_t reach = p1 <= n ? std::min<std::int64_t>(m.RowEnd(p1 - 1), n) : 0;
        if (reach >= p1)
            total += double(p1 - p0) * double(reach - p1 + 1) * double(reach - p1 + 1) / 2;
    }
    return total;
}

}  // namespace

void FactorSkyline(const SkylineView& m, std::vector<std::uint8_t>& lost, const PivotProgress& progress,
                   WorkerPool* pool, SkylineLoads loads)
{
    const std::int32_t n = m.EquationCount;
    lost.assign(static_cast<std::size_t>(n) + 1, 0);
    if (n <= 0)
        return;
    if (loads.Cases <= 0 || loads.Cases > MaxSkylineLoadings)
        loads = {};
    const int threads = pool && blockUpdateMultiplyAdds(m) >= ParallelMultiplyAdds ? pool->Threads() : 1;
    BlockedFactorisation factorisation(m, lost, progress, loads, threads);
    if (threads == 1) {
        factorisation.Work(true);
        return;
    }
    const std::thread::id caller = std::this_thread::get_id();
    pool->ForEachPiece(pool->Threads(), 1, [&](std::int64_t, std::int64_t) {
        factorisation.Work(std::this_thread::get_id() == caller);
    });
}

}  // namespace kiv3d
