/*
 * Finds the least value of a function over [-bound, bound] by narrowing golden sections, and nests
 * two such searches for the two-argument case; each step reuses one inner value, so one search
 * costs 50 calls of f.
 */
#include "platform/mechanics/golden_section_search.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

double GoldenMinimum(double bound, const std::function<double(double)>& f, double* at)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = -bound, b = bound;
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double f1 = f(x1), f2 = f(x2);
    // 48 steps each shrink the bracket by 0.618, to about 1e-10 of its width: a bound of 1 ends
    // within some 2e-10.
    for (int step = 0; step < 48; ++step) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = f(x2);
        }
    }
    if (at)
        *at = f1 <= f2 ? x1 : x2;
    return std::min(f1, f2);
}

std::array<double, 2> LeastOverTwoSlopes(double bound, const std::function<double(double, double)>& f)
{
    double g1 = 0, g2 = 0;
    // g1 is chosen by the best each inner search finds, then g2 is searched again at that g1: some
    // 2,550 calls of f in all.
    GoldenMinimum(
        bound, [&](double a) { return GoldenMinimum(bound, [&](double b) { return f(a, b); }); }, &g1);
    GoldenMinimum(bound, [&](double b) { return f(g1, b); }, &g2);
    // Kept only where it does better than the direction given.
    if (!(f(g1, g2) < f(0, 0)))
        g1 = g2 = 0;
    return {g1, g2};
}

}  // namespace platform::mechanics
