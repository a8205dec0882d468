/*
 * Lays out the skyline store from row heights, holds single equations at zero, and derives row
 * heights from pairs of solver ends.
 */
#include "planeframe/analysis/solution/skyline_profile.h"

#include <algorithm>

namespace kiv1 {

void SkylineProfile::layOut(const std::vector<int>& heights)
{
    equationCount_ = heights.empty() ? 0 : static_cast<int>(heights.size()) - 1;
    diagonalAddress_.assign(static_cast<std::size_t>(equationCount_) + 2, 0);
    restrained_.assign(static_cast<std::size_t>(equationCount_) + 1, 0);
    if (equationCount_ == 0) {
        values_.assign(1, 0.0);
        return;
    }
    std::vector<int> h(heights);
    // Each height is raised to at least 1 and to the previous height less one, then cut to the
    // rows left; for example, 4,1,1 over 3 equations becomes 3,2,1.
    for (int n = 1; n <= equationCount_; ++n) {
        h[n] = std::max(h[n], 1);
        if (n > 1) h[n] = std::max(h[n], h[n - 1] - 1);
        h[n] = std::min(h[n], equationCount_ - n + 1);
    }
    diagonalAddress_[1] = 1;
    // The last row's height is cut to 1, so its diagonal is the last stiffness position, the value
    // profileSize returns.
    for (int n = 2; n <= equationCount_ + 1; ++n) diagonalAddress_[n] = diagonalAddress_[n - 1] + h[n - 1];
    values_.assign(storeSize() + 1, 0.0);
}

void SkylineProfile::restrain(int n)
{
    // Row n is cleared from its diagonal on, then column n upward; the walk can stop at the first
    // row that misses n because reach never decreases.
    for (std::size_t p = diagonalAddress_[n]; p < diagonalAddress_[n + 1]; ++p) values_[p] = 0;
    for (int r = n - 1; r >= 1 && holds(r, n); --r) values_[profileIndex(r, n)] = 0;
    values_[diagonalAddress_[n]] = 1;
    // All four right-hand-side slots are cleared, not only the loadings in use.
    for (int k = 1; k <= LoadingSlots; ++k) values_[loadVectorIndex(n, k)] = 0;
    restrained_[static_cast<std::size_t>(n)] = 1;
}

std::vector<int> SkylineRowHeights(int highestJoint, const std::vector<std::pair<int, int>>& solverEnds)
{
    int joints = highestJoint;
    for (const auto& [a, b] : solverEnds) joints = std::max({joints, a, b});
    std::vector<int> h(static_cast<std::size_t>(3 * joints) + 1, 1);
    for (const auto& [a, b] : solverEnds) {
        for (int x : {a, b}) {
            if (x <= 0) continue;
            // Within a joint, the rotation row reaches y (height 3) and the x row reaches y
            // (height 2).
            h[3 * x - 2] = std::max(h[3 * x - 2], 3);
            h[3 * x - 1] = std::max(h[3 * x - 1], 2);
        }
        if (a <= 0 || b <= 0) continue;
        const int p = std::min(a, b), q = std::max(a, b);
        // Each row of the lower joint p reaches row 3q of the higher joint; for p = 1 and q = 2,
        // row 1 gets height 6 and row 3 gets 4.
        for (int r = 3 * p - 2; r <= 3 * p; ++r) h[r] = std::max(h[r], 3 * q - r + 1);
    }
    return h;
}

}  // namespace kiv1
