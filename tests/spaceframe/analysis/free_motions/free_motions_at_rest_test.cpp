// Free motions put at rest in a solution, on motions known in closed form: in each block of equations (a
// part of the structure) two free motions, 1 and i at equation i, so that any straight line a + b·i is
// free. What is left of a solution must be the least-squares remainder of each block's line, measured by
// the block's moves; where the moves leave the line undecided (a block of turns alone, a spin; or a block
// with a single move) the rest is measured by the turns. Blocks side by side share nothing.

#include "spaceframe/analysis/free_motions/hold_free_motions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kiv3d {
namespace {

enum class Kinds { Moves, Alternating, Turns, OneMove };

TEST(FreeMotionsAtRest, LeaveEachBlockTheRemainderOfItsLeastSquaresLine)
{
    const std::vector<int> sizes{5, 8, 4, 6};
    const std::vector<Kinds> kinds{Kinds::Moves, Kinds::Alternating, Kinds::Turns, Kinds::OneMove};
    ProgramState s;
    AnalysisState a;
    constexpr int Loadings = 2;
    s.LoadCaseCount = Loadings;
    std::int32_t n = 0;
    for (const int size : sizes)
        n += size;
    s.JointCount = n;
    a.EquationCount = n;
    // Equation i is joint i's X (a move) or RX (a turn).
    std::vector<bool> move(static_cast<std::size_t>(n) + 1, true);
    std::vector<HeldMotion> held;
    std::int32_t first = 1;
    for (std::size_t b = 0; b < sizes.size(); ++b) {
        for (std::int32_t e = first; e < first + sizes[b]; ++e) {
            const int k = e - first;
            move[static_cast<std::size_t>(e)] = kinds[b] == Kinds::Moves || (kinds[b] == Kinds::Alternating && k % 2 == 0) ||
                                                (kinds[b] == Kinds::OneMove && k == 0);
            s.JointTable[static_cast<std::size_t>(e)].Equation[move[static_cast<std::size_t>(e)] ? 1 : 4] = e;
        }
        for (int m = 0; m < 2; ++m) {
            FreeMotion motion;
            motion.Part = static_cast<int>(b);
            HeldMotion h;
            h.Equation = first + m;
            h.Stiffness = 1;
            for (std::int32_t e = first; e < first + sizes[b]; ++e) {
                const double value = m == 0 ? 1.0 : double(e);
                const int d = move[static_cast<std::size_t>(e)] ? 1 : 4;
                motion.Terms.push_back({e, d, value});
                h.Terms.push_back({e, value, e, d});
            }
            motion.RestraintJoint = h.Equation;
            motion.RestraintDirection = move[static_cast<std::size_t>(h.Equation)] ? 1 : 4;
            a.FreeMotions.Motions.push_back(motion);
            held.push_back(h);
        }
        first += sizes[b];
    }
    // Solutions with no pattern, and no loads (nothing drives the motions).
    a.LoadVectors.assign(static_cast<std::size_t>(n) * Loadings + 1, 0.0);
    auto at = [](std::vector<double>& v, std::int32_t e, int c) -> double& {
        return v[(static_cast<std::size_t>(e) - 1) * Loadings + static_cast<std::size_t>(c)];
    };
    for (std::int32_t e = 1; e <= n; ++e)
        for (int c = 1; c <= Loadings; ++c)
            at(a.LoadVectors, e, c) = std::sin(1.7 * e + c) + 0.3 * c * e;
    std::vector<double> x = a.LoadVectors;
    RestHeldMotions(s, a, held);
    // The end forces are worked out from the solution as solved, which the joints balance: kept whole.
    EXPECT_EQ(a.SolutionAsSolved, x);

    first = 1;
    for (std::size_t b = 0; b < sizes.size(); ++b) {
        for (int c = 1; c <= Loadings; ++c) {
            // The line a + slope·i: the least-squares fit over the block's moves, or over its turns where it
            // has none; with one move, through that move and fitted to the turns.
            double intercept = 0, slope = 0;
            const bool byTurns = kinds[b] == Kinds::Turns;
            if (kinds[b] == Kinds::OneMove) {
                const double xm = at(x, first, c);
                double sxy = 0, sxx = 0;
                for (std::int32_t e = first + 1; e < first + sizes[b]; ++e) {
                    sxy += (e - first) * (at(x, e, c) - xm);
                    sxx += double(e - first) * (e - first);
                }
                slope = sxy / sxx;
                intercept = xm - slope * first;
            } else {
                double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
                for (std::int32_t e = first; e < first + sizes[b]; ++e) {
                    if (!byTurns && !move[static_cast<std::size_t>(e)])
                        continue;
                    const double i = e;
                    s0 += 1;
                    s1 += i;
                    s2 += i * i;
                    t0 += at(x, e, c);
                    t1 += i * at(x, e, c);
                }
                const double det = s0 * s2 - s1 * s1;
                intercept = (t0 * s2 - t1 * s1) / det;
                slope = (s0 * t1 - s1 * t0) / det;
            }
            for (std::int32_t e = first; e < first + sizes[b]; ++e)
                EXPECT_NEAR(at(a.LoadVectors, e, c), at(x, e, c) - (intercept + slope * e), 1e-9 * (1 + std::fabs(at(x, e, c))))
                    << "block " << b << ", equation " << e << ", loading " << c;
        }
        first += sizes[b];
    }

    // A solution with nothing along the motions is left as it is, and no copy of it kept.
    std::fill(a.LoadVectors.begin(), a.LoadVectors.end(), 0.0);
    RestHeldMotions(s, a, held);
    EXPECT_TRUE(a.SolutionAsSolved.empty());
}

}  // namespace
}  // namespace kiv3d
