/*
 * Solves a dense n×n row-major system g·x = b by Gaussian elimination with partial pivoting, then
 * back substitution. Both arguments are taken by value, so the row swaps and elimination work on
 * copies. An unknown whose pivot is too small next to the system's largest entry is left at 0
 * instead of being divided out.
 */
#include "platform/mechanics/small_system.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform::mechanics {

std::vector<double> SolveSmallSystem(std::vector<double> g, std::vector<double> b, std::size_t n)
{
    double scale = 0;
    for (const double v : g)
        scale = std::max(scale, std::fabs(v));
    std::vector<double> x(n, 0.0);
    std::vector<std::uint8_t> skipped(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(g[i * n + k]) > std::fabs(g[best * n + k]))
                best = i;
        if (best != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(g[k * n + j], g[best * n + j]);
            std::swap(b[k], b[best]);
        }
        const double pivot = g[k * n + k];
        // The negated test also skips a NaN pivot. With an all-zero g, scale is 0 and every pivot
        // is skipped, so x comes back all zeros.
        if (!(std::fabs(pivot) > thresholds::SmallPivot * scale)) {
            skipped[k] = 1;
            continue;
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = g[i * n + k] / pivot;
            if (f == 0)
                continue;
            for (std::size_t j = k; j < n; ++j)
                g[i * n + j] -= f * g[k * n + j];
            b[i] -= f * b[k];
        }
    }
    // Back substitution runs from the last row up. A skipped unknown keeps its 0, so it adds
    // nothing to the sums of the rows above it.
    for (std::size_t k = n; k-- > 0;) {
        if (skipped[k])
            continue;
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            sum -= g[k * n + j] * x[j];
        x[k] = sum / g[k * n + k];
    }
    return x;
}

}  // namespace platform::mechanics
