// Free motions taken out of a solution, on systems whose motions are known in closed form: blocks of
// equations held only by second differences (x(i) - 2 x(i+1) + x(i+2)), each free to move as any
// straight line, a + b · i. Every mode the factorisation finds in a block spreads over the whole block,
// so the modes overlap one another; blocks side by side share none. What is left of a solution must be
// the weighted least-squares remainder of each block's line: x(i) - (a + b i), with a and b from the
// normal equations of that block alone.

#include "spaceframe/analysis/mechanism_modes.h"
#include "spaceframe/analysis/skyline_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace kiv3d {
namespace {

TEST(RemoveFreeMotions, LeavesEachBlockTheRemainderOfItsLeastSquaresLine)
{
    // Block sizes; in the second and fourth blocks every other equation is a rotation, which weighs 1e-6.
    const std::vector<int> blocks{5, 8, 3, 6, 4};
    const std::vector<bool> withRotations{false, true, false, true, false};
    std::int32_t n = 0;
    for (const int size : blocks)
        n += size;
    // The skyline: row e holds K(e, e) .. K(e, min(e + 2, end of its block)).
    std::vector<std::int64_t> address(static_cast<std::size_t>(n) + 2, 0);
    std::vector<std::int32_t> blockEnd(static_cast<std::size_t>(n) + 1), blockOf(static_cast<std::size_t>(n) + 1);
    std::int32_t first = 1;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::int32_t e = first; e < first + blocks[b]; ++e) {
            blockEnd[static_cast<std::size_t>(e)] = first + blocks[b] - 1;
            blockOf[static_cast<std::size_t>(e)] = static_cast<std::int32_t>(b);
        }
        first += blocks[b];
    }
    address[1] = 1;
    for (std::int32_t e = 1; e <= n; ++e)
        address[static_cast<std::size_t>(e) + 1] =
            address[static_cast<std::size_t>(e)] + std::min(e + 2, blockEnd[static_cast<std::size_t>(e)]) - e + 1;
    std::vector<double> terms(static_cast<std::size_t>(address[static_cast<std::size_t>(n) + 1]), 0.0);
    const SkylineView view{n, address.data(), terms.data()};
    for (std::int32_t i = 1; i + 2 <= n; ++i) {
        if (blockEnd[static_cast<std::size_t>(i)] < i + 2)
            continue;
        const double a[3] = {1, -2, 1};
        for (int r = 0; r < 3; ++r)
            for (int c = r; c < 3; ++c)
                view.At(i + r, i + c) += a[r] * a[c];
    }
    std::vector<std::uint8_t> unrestrained;
    FactorSkyline(view, unrestrained);
    std::vector<std::int32_t> freeEquations;
    for (std::int32_t e = 1; e <= n; ++e)
        if (unrestrained[static_cast<std::size_t>(e)])
            freeEquations.push_back(e);
    // Two free motions a block.
    ASSERT_EQ(freeEquations.size(), 2 * blocks.size());

    EquationDirections directions(static_cast<std::size_t>(n) + 1, {0, 0});
    std::vector<double> weight(static_cast<std::size_t>(n) + 1, 1.0);
    for (std::int32_t e = 1; e <= n; ++e) {
        const bool rotation = withRotations[static_cast<std::size_t>(blockOf[static_cast<std::size_t>(e)])] && e % 2 == 0;
        directions[static_cast<std::size_t>(e)] = {e, rotation ? 4 : 1};
        weight[static_cast<std::size_t>(e)] = rotation ? 1e-6 : 1.0;
    }
    // Two loadings of solutions with no pattern.
    constexpr int Loadings = 2;
    std::vector<double> x(static_cast<std::size_t>(n) * Loadings + 1, 0.0);
    auto at = [&](std::vector<double>& v, std::int32_t e, int c) -> double& {
        return v[(static_cast<std::size_t>(e) - 1) * Loadings + static_cast<std::size_t>(c)];
    };
    for (std::int32_t e = 1; e <= n; ++e)
        for (int c = 1; c <= Loadings; ++c)
            at(x, e, c) = std::sin(1.7 * e + c) + 0.3 * c * e;
    std::vector<double> left = x;
    RemoveFreeMotions(view, unrestrained, directions, freeEquations, 1e-6, left.data(), Loadings);

    first = 1;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (int c = 1; c <= Loadings; ++c) {
            // The normal equations of the weighted fit a + b i over the block.
            double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
            for (std::int32_t e = first; e < first + blocks[b]; ++e) {
                const double w = weight[static_cast<std::size_t>(e)], i = e;
                s0 += w;
                s1 += w * i;
                s2 += w * i * i;
                t0 += w * at(x, e, c);
                t1 += w * i * at(x, e, c);
            }
            const double det = s0 * s2 - s1 * s1;
            const double a = (t0 * s2 - t1 * s1) / det, slope = (s0 * t1 - s1 * t0) / det;
            for (std::int32_t e = first; e < first + blocks[b]; ++e)
                EXPECT_NEAR(at(left, e, c), at(x, e, c) - (a + slope * e), 1e-9 * (1 + std::fabs(at(x, e, c))))
                    << "block " << b << ", equation " << e << ", loading " << c;
        }
        first += blocks[b];
    }
}

}  // namespace
}  // namespace kiv3d
