// The algebra of the free-motion search: the rank and null space of a sparse matrix, its smallest singular
// direction and its normal equations, on matrices whose answers are known by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mechanics/null_space.h"

namespace platform::mechanics {
namespace {

struct SparseCase {
    const char* name;
    std::vector<SparseRow> rows;
    int columns;
    int rank;
};

TEST(SparseNullSpace, RankAndNullVectors)
{
    const SparseCase cases[] = {
        // x0 + x1 = 0, x1 + x2 = 0: null (1, −1, 1).
        {"a chain of two rows", {{{0, 1}, {1, 1}}, {{1, 1}, {2, 1}}}, 3, 2},
        // The same row twice, the second off by rounding: one rank.
        {"a row repeated to rounding", {{{0, 0.6}, {1, 0.8}}, {{0, 0.6 + 1e-17}, {1, 0.8}}}, 2, 1},
        // A column no row reaches, and three rows on two columns.
        {"a column no row reaches", {{{0, 1}}, {{1, 2}}, {{0, 1}, {1, -1}}}, 3, 2},
        // A ring of four springs between four unknowns: the sum is free.
        {"a ring", {{{0, 1}, {1, -1}}, {{1, 1}, {2, -1}}, {{2, 1}, {3, -1}}, {{3, 1}, {0, -1}}}, 4, 3},
        {"no rows", {}, 2, 0},
    };
    for (const SparseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NullSpace null = SparseNullSpace(c.rows, c.columns, 1e-9, true);
        EXPECT_EQ(null.rank, c.rank);
        ASSERT_EQ(static_cast<int>(null.basis.size()), c.columns - c.rank);
        for (const std::vector<double>& x : null.basis) {
            double length = 0;
            for (const double v : x) length += v * v;
            EXPECT_GT(length, 0.5);
            for (const SparseRow& row : c.rows) {
                double sum = 0;
                for (const auto& [col, v] : row) sum += v * x[static_cast<std::size_t>(col)];
                EXPECT_NEAR(sum, 0, 1e-12);
            }
        }
    }
}

struct SmallestCase {
    const char* name;
    std::vector<SparseRow> rows;
    int columns;
    double value;                // the smallest singular value
    std::vector<double> vector;  // its right vector, up to sign
};

TEST(SparseFactor, FindsTheSmallestSingularDirectionOfMatricesWhereItIsKnown)
{
    const double c = std::cos(0.4), s = std::sin(0.4);
    const SmallestCase cases[] = {
        // Singular values 3, 2 and 1e-3 along x0, (0, c, s) and (0, −s, c).
        {"three scales turned", {{{0, 3}}, {{1, 2 * c}, {2, 2 * s}}, {{1, -1e-3 * s}, {2, 1e-3 * c}}}, 3, 1e-3, {0, -s, c}},
        // x0 − x1 and x1 − x2 held, with x2 held 1e-4 as stiffly: the three move together, by
        // 1e-4/√3 per unit length of the motion (1, 1, 1)/√3, which the other two rows leave alone.
        {"a chain held lightly at one end", {{{0, 1}, {1, -1}}, {{1, 1}, {2, -1}}, {{2, 1e-4}}}, 3, 1e-4 / std::sqrt(3.0),
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}},
        // x0 + x1 alone: the dependent direction (1, −1)/√2 is found with the value 0.
        {"a column dependent on another", {{{0, 1}, {1, 1}}}, 2, 0, {1 / std::sqrt(2.0), -1 / std::sqrt(2.0)}},
    };
    for (const SmallestCase& k : cases) {
        SCOPED_TRACE(k.name);
        const SmallestDirection d = SparseFactor(k.rows, k.columns, 0).smallest(k.rows, 12);
        ASSERT_EQ(static_cast<int>(d.vector.size()), k.columns);
        EXPECT_NEAR(d.value, k.value, 1e-6 * k.value + 1e-15);
        double dot = 0;
        for (int x = 0; x < k.columns; ++x) dot += d.vector[static_cast<std::size_t>(x)] * k.vector[static_cast<std::size_t>(x)];
        EXPECT_NEAR(std::fabs(dot), 1, 1e-9);
    }
}

TEST(SparseFactor, SolvesItsNormalEquations)
{
    // A = [[1, 1, 0], [0, 1, 1], [1, 0, 1]]: AᵀA = [[2, 1, 1], [1, 2, 1], [1, 1, 2]], whose solution of
    // AᵀA·z = (4, 4, 4) is (1, 1, 1).
    const std::vector<SparseRow> rows = {{{0, 1}, {1, 1}}, {{1, 1}, {2, 1}}, {{0, 1}, {2, 1}}};
    const std::vector<double> z = SparseFactor(rows, 3, 0).solveNormal({4, 4, 4});
    for (const double x : z) EXPECT_NEAR(x, 1, 1e-14);
}

}  // namespace
}  // namespace platform::mechanics
