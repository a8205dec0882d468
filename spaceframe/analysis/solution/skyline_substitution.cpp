#include "spaceframe/analysis/solution/skyline_factor.h"

#include "spaceframe/analysis/solution/pivot_loads.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace kiv3d {

namespace {

// Forward reduction with the number of loadings fixed at compile time (LC > 0) or given at run time (0).
template <int LC>
void reduceLoads(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads, int runtimeLC)
{
    const std::int32_t n = m.EquationCount;
    const std::size_t lc = LC > 0 ? static_cast<std::size_t>(LC) : static_cast<std::size_t>(runtimeLC);
    for (std::int32_t p = 1; p < n; ++p) {
        if (lost[p])
            continue;
        const double* pivotLoads = loads + (static_cast<std::size_t>(p) - 1) * lc + 1;
        double scaled[LC > 0 ? LC : MaxSkylineLoadings];
        if (!ScalePivotLoads(pivotLoads, m.At(p, p), scaled, lc))
            continue;
        const std::int64_t end = m.RowEnd(p);
        const double* row = &m.At(p, p);
        double* target = loads + static_cast<std::size_t>(p) * lc + 1;
        for (std::int64_t i = p + 1; i <= end; ++i, target += lc)
            SubtractPivotLoads(target, row[i - p], scaled, lc);
    }
}

// Independent sums per row in the back-substitution.
constexpr int SubstitutionChains = 4;

// Fused: each product added to its sum in one rounding (the processor's multiply-add), else two; spelled
// out so that every count of loadings rounds alike.
template <int LC, bool Fused>
inline __attribute__((always_inline)) void backSubstitute(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads,
                    int runtimeLC, const PivotProgress& progress)
{
    const std::int32_t n = m.EquationCount;
    const std::size_t lc = LC > 0 ? static_cast<std::size_t>(LC) : static_cast<std::size_t>(runtimeLC);
    {
        double* last = loads + (static_cast<std::size_t>(n) - 1) * lc + 1;
        const double d = m.At(n, n);
        for (std::size_t c = 0; c < lc; ++c)
            last[c] = (lost[n] || d == 0) ? 0.0 : -last[c] / d;
    }
    for (std::int32_t r = n - 1; r >= 1; --r) {
        if (progress)
            progress(r + 1);
        double* x = loads + (static_cast<std::size_t>(r) - 1) * lc + 1;
        const double d = m.At(r, r);
        if (lost[r] || d == 0) {
            for (std::size_t c = 0; c < lc; ++c)
                x[c] = 0;
            continue;
        }
        // The row's products with the known results, summed in SubstitutionChains interleaved chains (term
        // k of the row into chain k mod SubstitutionChains) so that one addition need not wait for the
        // one before; the chains are added in a fixed order at the end.
        constexpr int Width = LC > 0 ? LC : MaxSkylineLoadings;
        double chain[SubstitutionChains][Width];
        for (int u = 0; u < SubstitutionChains; ++u)
            for (std::size_t c = 0; c < lc; ++c)
                chain[u][c] = 0;
        const std::int64_t count = std::min<std::int64_t>(m.RowEnd(r), n) - r;
        const double* row = &m.At(r, r) + 1;
        const double* xj = x + lc;
        // The row solved next lies just before this one in memory, where the processor does not look
        // ahead by itself: fetch it line by line while this row is read.
        const double* nextRow = r > 1 ? &m.At(r - 1, r - 1) : row;
        const std::int64_t nextCount = r > 1 ? std::min<std::int64_t>(m.RowEnd(r - 1), n) - (r - 1) + 1 : 0;
        for (std::int64_t ahead = std::max<std::int64_t>(count, 0); ahead < nextCount; ahead += 8)
            __builtin_prefetch(nextRow + ahead);
        std::int64_t k = 0;
        for (; k + SubstitutionChains <= count; k += SubstitutionChains) {
            if (k % 8 == 0 && k < nextCount)
                __builtin_prefetch(nextRow + k);
            for (int u = 0; u < SubstitutionChains; ++u) {
                const double term = row[k + u];
                const double* known = xj + static_cast<std::size_t>(k + u) * lc;
                for (std::size_t c = 0; c < lc; ++c)
                    chain[u][c] = Fused ? std::fma(term, known[c], chain[u][c]) : chain[u][c] + term * known[c];
            }
        }
        for (; k < count; ++k) {
            const double term = row[k];
            const double* known = xj + static_cast<std::size_t>(k) * lc;
            for (std::size_t c = 0; c < lc; ++c)
                chain[0][c] = Fused ? std::fma(term, known[c], chain[0][c]) : chain[0][c] + term * known[c];
        }
        double sum[Width];
        for (std::size_t c = 0; c < lc; ++c)
            sum[c] = -x[c] - ((chain[0][c] + chain[1][c]) + (chain[2][c] + chain[3][c]));
        for (std::size_t c = 0; c < lc; ++c)
            x[c] = sum[c] / d;
    }
}

}  // namespace

void ReduceLoadVectors(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads,
                       int loadCases)
{
    if (m.EquationCount <= 0 || loadCases <= 0 || loadCases > MaxSkylineLoadings)
        return;
    switch (loadCases) {
    case 1: reduceLoads<1>(m, lost, loads, 1); break;
    case 2: reduceLoads<2>(m, lost, loads, 2); break;
    case 3: reduceLoads<3>(m, lost, loads, 3); break;
    case 4: reduceLoads<4>(m, lost, loads, 4); break;
    default: reduceLoads<0>(m, lost, loads, loadCases); break;
    }
}

namespace {

// The back-substitution for every count of loadings, compiled for the processor at hand.
template <bool Fused>
inline __attribute__((always_inline)) void backSubstituteAnyLoadings(const SkylineView& m,
                                                                     const std::vector<std::uint8_t>& lost,
                                                                     double* loads, int loadCases,
                                                                     const PivotProgress& progress)
{
    switch (loadCases) {
    case 1: backSubstitute<1, Fused>(m, lost, loads, 1, progress); break;
    case 2: backSubstitute<2, Fused>(m, lost, loads, 2, progress); break;
    case 3: backSubstitute<3, Fused>(m, lost, loads, 3, progress); break;
    case 4: backSubstitute<4, Fused>(m, lost, loads, 4, progress); break;
    default: backSubstitute<0, Fused>(m, lost, loads, loadCases, progress); break;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2,fma"))) void backSubstituteAvx2(const SkylineView& m,
                                                            const std::vector<std::uint8_t>& lost,
                                                            double* loads, int loadCases, const PivotProgress& progress)
{
    backSubstituteAnyLoadings<true>(m, lost, loads, loadCases, progress);
}
#endif

void backSubstitutePortable(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads,
                            int loadCases, const PivotProgress& progress)
{
    backSubstituteAnyLoadings<false>(m, lost, loads, loadCases, progress);
}

bool hasAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

}  // namespace

namespace {

void backSubstituteOnThisThread(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads,
                                int loadCases, const PivotProgress& progress)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = hasAvx2();
    if (avx2) {
        backSubstituteAvx2(m, lost, loads, loadCases, progress);
        return;
    }
#endif
    backSubstitutePortable(m, lost, loads, loadCases, progress);
}

// Below this many stored terms sharing the loadings out costs more than it saves.
constexpr std::int64_t ParallelSubstitutionTerms = 1 << 20;

}  // namespace

void BackSubstitute(const SkylineView& m, const std::vector<std::uint8_t>& lost, double* loads,
                    int loadCases, const PivotProgress& progress, WorkerPool* pool)
{
    const std::int32_t n = m.EquationCount;
    if (n <= 0 || loadCases <= 0 || loadCases > MaxSkylineLoadings)
        return;
    const int threads = pool ? std::min(pool->Threads(), loadCases) : 1;
    if (threads <= 1 || m.DiagonalAddress[n + 1] - m.DiagonalAddress[1] < ParallelSubstitutionTerms) {
        backSubstituteOnThisThread(m, lost, loads, loadCases, progress);
        return;
    }
    // The loadings shared out in groups, each solved by one thread from its own copy (the loadings of an
    // equation lie side by side, and threads writing into the same lines would hold each other up).
    // Each loading is computed the same way in any group, so the results do not depend on the split.
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    const std::thread::id caller = std::this_thread::get_id();
    pool->ForEachPiece(threads, 1, [&](std::int64_t group, std::int64_t) {
        const int first = static_cast<int>(group * loadCases / threads);
        const int count = static_cast<int>((group + 1) * loadCases / threads) - first;
        const std::size_t width = static_cast<std::size_t>(count);
        std::vector<double> own(static_cast<std::size_t>(n) * width + 1);
        for (std::size_t e = 0; e < static_cast<std::size_t>(n); ++e)
            for (std::size_t c = 0; c < width; ++c)
                own[e * width + c + 1] = loads[e * lc + static_cast<std::size_t>(first) + c + 1];
        backSubstituteOnThisThread(m, lost, own.data(), count,
                                   std::this_thread::get_id() == caller ? progress : PivotProgress{});
        for (std::size_t e = 0; e < static_cast<std::size_t>(n); ++e)
            for (std::size_t c = 0; c < width; ++c)
                loads[e * lc + static_cast<std::size_t>(first) + c + 1] = own[e * width + c + 1];
    });
}

void SolveSkylineByPlainElimination(const SkylineView& m, double* loads, int loadCases)
{
    const std::int32_t n = m.EquationCount;
    if (n <= 0)
        return;
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    auto B = [&](std::int64_t e, std::size_t c) -> double& { return loads[(static_cast<std::size_t>(e) - 1) * lc + c]; };
    auto inside = [&](std::int64_t r, std::int64_t c) {
        return m.DiagonalAddress[r] + c - r < m.DiagonalAddress[r + 1];
    };
    std::vector<double> work(static_cast<std::size_t>(n) + 2);
    std::vector<std::int32_t> chain(static_cast<std::size_t>(n) + 2);
    for (std::int32_t p = 1; p <= n - 1; ++p) {
        // Terms beyond the end of row p are 0, so the gather stops there.
        const std::int32_t rowEnd = static_cast<std::int32_t>(std::min<std::int64_t>(m.RowEnd(p), n));
        std::int32_t previous = p;
        for (std::int32_t j = p; j <= rowEnd; ++j) {
            work[j] = inside(p, j) ? m.At(p, j) : 0.0;
            if (j > p && work[j] != 0) {
                chain[previous] = j;
                previous = j;
            }
        }
        chain[previous] = n + 1;
        const double pivot = work[p];
        if (pivot == 0)
            continue;
        for (std::int32_t i = chain[p]; i <= n; i = chain[i]) {
            const double f = work[i] / pivot;
            for (std::int32_t j = i; j <= n; j = chain[j])
                if (inside(i, j))
                    m.At(i, j) -= f * work[j];
            for (std::size_t c = 1; c <= lc; ++c)
                B(i, c) -= f * B(p, c);
        }
    }
    const double last = m.At(n, n);
    for (std::size_t c = 1; c <= lc; ++c)
        B(n, c) = last == 0 ? 0.0 : -B(n, c) / last;
    for (std::int32_t r = n - 1; r >= 1; --r) {
        const double d = m.At(r, r);
        const std::int64_t end = std::min<std::int64_t>(m.RowEnd(r), n);
        for (std::size_t c = 1; c <= lc; ++c) {
            if (d == 0) {
                B(r, c) = 0;
                continue;
            }
            double sum = -B(r, c);
            for (std::int64_t j = r + 1; j <= end; ++j)
                sum -= m.At(r, j) * B(j, c);
            B(r, c) = sum / d;
        }
    }
}

}  // namespace kiv3d
