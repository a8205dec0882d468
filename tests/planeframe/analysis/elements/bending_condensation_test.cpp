// Which unknowns the plain beam holds as released ones are condensed out, told by the end releases: against
// the exact elimination of its whole-number matrix, in fractions, for every set of unknowns eliminated first.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>

#include "planeframe/analysis/elements/bending_coefficients.h"
#include "planeframe/analysis/elements/bending_condensation.h"

namespace kiv1 {
namespace {

struct Fraction {
    std::int64_t n = 0, d = 1;
};

Fraction Reduced(std::int64_t n, std::int64_t d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t g = std::gcd(n < 0 ? -n : n, d);
    return g > 1 ? Fraction{n / g, d / g} : Fraction{n, d};
}
Fraction operator-(Fraction a, Fraction b) { return Reduced(a.n * b.d - b.n * a.d, a.d * b.d); }
Fraction operator*(Fraction a, Fraction b) { return Reduced(a.n * b.n, a.d * b.d); }
Fraction operator/(Fraction a, Fraction b) { return Reduced(a.n * b.d, a.d * b.n); }

TEST(PlainBeamHolds, AsTheExactEliminationOfThePlainBeamSays)
{
    // The plain beam's matrix in (θI, vI/L, θJ, vJ/L): whole numbers, taken from the coefficients themselves.
    const Matrix4 plain = DimensionlessBendingMatrix(PlainBeamCoefficients());
    std::array<std::array<Fraction, 4>, 4> exact{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            ASSERT_EQ(plain[i][j], static_cast<double>(static_cast<std::int64_t>(plain[i][j])));
            exact[i][j] = {static_cast<std::int64_t>(plain[i][j]), 1};
        }
    int notHeld = 0;
    for (int set = 0; set < 16; ++set)
        for (int p = 0; p < 4; ++p) {
            if (set & (1 << p)) continue;
            // Eliminate the unknowns of `set` (in order) where their pivot is not 0, as a free unknown leaves the
            // rest of the matrix as it was where its pivot is 0 (a semidefinite matrix then has 0 in its row).
            std::array<std::array<Fraction, 4>, 4> k = exact;
            std::array<bool, 4> eliminated{};
            for (int q = 0; q < 4; ++q) {
                if (!(set & (1 << q))) continue;
                eliminated[static_cast<std::size_t>(q)] = true;
                if (k[q][q].n == 0) continue;
                const std::array<std::array<Fraction, 4>, 4> before = k;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) k[i][j] = before[i][j] - before[i][q] * before[q][j] / before[q][q];
            }
            SCOPED_TRACE(testing::Message() << "eliminated set " << set << ", unknown " << p);
            EXPECT_EQ(PlainBeamHolds(p, eliminated), k[p][p].n != 0);
            notHeld += k[p][p].n == 0 ? 1 : 0;
        }
    // A turn about a hinge, a slide, a turn about the far end: the cases are there.
    EXPECT_GT(notHeld, 3);
}

// The end-condition cases on a foundation (released in the order θI, vI, θJ, vJ): a beam hinged at I and free at
// J turns about its hinge on the bed alone (vJ not held once θI and θJ are free); free at both ends it turns
// about its far end and slides (θJ and vJ not held).
TEST(PlainBeamHolds, TheFoundationEndCases)
{
    EXPECT_FALSE(PlainBeamHolds(BendVJ, {true, false, true, false}));  // case 7
    EXPECT_TRUE(PlainBeamHolds(BendThetaJ, {true, false, false, false}));
    EXPECT_FALSE(PlainBeamHolds(BendThetaJ, {true, true, false, false}));  // cases 6 and 8
    EXPECT_FALSE(PlainBeamHolds(BendVJ, {true, true, true, false}));       // case 6
    EXPECT_TRUE(PlainBeamHolds(BendVI, {true, false, false, false}));      // a cantilever held at J
    EXPECT_TRUE(PlainBeamHolds(BendThetaJ, {false, false, false, false}));
}

}  // namespace
}  // namespace kiv1
