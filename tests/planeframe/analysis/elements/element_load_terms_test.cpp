// Fixed-end reactions of span loads: the plain-beam table for every end-release case, and the
// exact values of a beam on an elastic foundation.

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/element_stiffness.h"

namespace kiv1 {
namespace {

constexpr double EI = 2.1e7 * 8.356e-5, EA = 2.1e7 * 5.38e-3;

ElementSection Plain(double length)
{
    return {length, EI, EA, 0};
}

LocalSpanLoads Uniform(double q)
{
    LocalSpanLoads l;
    l.transverse = q;
    return l;
}

LocalSpanLoads Point(double p, double a)
{
    LocalSpanLoads l;
    l.points.push_back({a, p, 0});
    return l;
}

struct EndTerms {
    double mI, vI, mJ, vJ;
};

// The plain-beam fixed-end reactions for uniform load q plus one point load P at A, written from
// the textbook formulas of each case.
EndTerms TableTerms(int releaseCase, double q, double p, double a, double w)
{
    const double b = w - a;
    switch (releaseCase) {
    case 0:
        return {q * w * w / 12 + p * a * b * b / (w * w), q * w / 2 + p * b * b * (3 * w - 2 * b) / (w * w * w),
                -q * w * w / 12 - p * a * a * b / (w * w), -q * w / 2 - p * a * a * (3 * w - 2 * a) / (w * w * w)};
    case 1:
        return {0, 3 * q * w / 8 + p * b * b * (2 * w + a) / (2 * w * w * w),
                -q * w * w / 8 - p * a * b * (w + a) / (2 * w * w),
                -5 * q * w / 8 - p * a * (3 * w * w - a * a) / (2 * w * w * w)};
    case 2:
        return {q * w * w / 8 + p * a * b * (w + b) / (2 * w * w), 5 * q * w / 8 + p * b * (3 * w * w - b * b) / (2 * w * w * w),
                0, -3 * q * w / 8 - p * a * a * (2 * w + b) / (2 * w * w * w)};
    case 3: return {0, 0, -q * w * w / 2 - p * b, -q * w - p};
    case 4: return {q * w * w / 2 + p * a, q * w + p, 0, 0};
    default: return {0, q * w / 2 + p * b / w, 0, -q * w / 2 - p * a / w};
    }
}

TEST(FixedEndReactions, UniformLoadOnARigidPlainBeam)
{
    const LocalVector f = LocalFixedEndReactions(Plain(6), ElementReleases::ForCase(0), Uniform(2));
    EXPECT_NEAR(f[ThetaI], 6, 1e-12);
    EXPECT_NEAR(f[TransverseI], 6, 1e-12);
    EXPECT_NEAR(f[ThetaJ], -6, 1e-12);
    EXPECT_NEAR(f[TransverseJ], -6, 1e-12);
    EXPECT_EQ(f[AxialI], 0);
    EXPECT_EQ(f[AxialJ], 0);

    // In the analysis frame both y terms point up (−6): the reactions of a downward load.
    Vector3 endI{}, endJ{};
    LoadTermsToAnalysisFrame(f, 1, 0, endI, endJ);
    EXPECT_NEAR(endI[0], 6, 1e-12);
    EXPECT_NEAR(endI[2], -6, 1e-12);
    EXPECT_NEAR(endJ[0], -6, 1e-12);
    EXPECT_NEAR(endJ[2], -6, 1e-12);
}

TEST(FixedEndReactions, PointLoadOnARigidPlainBeam)
{
    const LocalVector f = LocalFixedEndReactions(Plain(6), ElementReleases::ForCase(0), Point(10, 2));
    EXPECT_NEAR(f[ThetaI], 10.0 * 2 * 16 / 36, 1e-9);
    EXPECT_NEAR(f[ThetaJ], -10.0 * 4 * 4 / 36, 1e-9);
    EXPECT_NEAR(f[TransverseI], 10.0 * 16 * 10 / 216, 1e-9);
    EXPECT_NEAR(f[TransverseJ], -10.0 * 4 * 14 / 216, 1e-9);
}

TEST(FixedEndReactions, EveryCaseMatchesThePlainBeamTable)
{
    const double w = 7.5;
    for (int releaseCase = 0; releaseCase <= 5; ++releaseCase)
        for (double a : {0.0, 0.5, 2.0, 3.75, 6.9, 7.5}) {
            LocalSpanLoads loads = Uniform(1.7);
            loads.points.push_back({a, 4.2, 0});
            const LocalVector f = LocalFixedEndReactions(Plain(w), ElementReleases::ForCase(releaseCase), loads);
            const EndTerms t = TableTerms(releaseCase, 1.7, 4.2, a, w);
            const double tol = 1e-9 * 60;
            SCOPED_TRACE(testing::Message() << "case " << releaseCase << ", a = " << a);
            EXPECT_NEAR(f[ThetaI], t.mI, tol);
            EXPECT_NEAR(f[TransverseI], t.vI, tol);
            EXPECT_NEAR(f[ThetaJ], t.mJ, tol);
            EXPECT_NEAR(f[TransverseJ], t.vJ, tol);
            // Vertical equilibrium of the element.
            EXPECT_NEAR(f[TransverseI] - f[TransverseJ], 1.7 * w + 4.2, tol);
        }
}

TEST(FixedEndReactions, AxialLoadsGoToTheEndsByLeverAndToTheHeldEndOfAFreeBar)
{
    LocalSpanLoads loads;
    loads.axial = 2;
    loads.points.push_back({1, 0, 6});
    const LocalVector held = LocalFixedEndReactions(Plain(4), ElementReleases::ForCase(0), loads);
    EXPECT_NEAR(held[AxialI], -(2 * 4 / 2.0 + 6 * 3 / 4.0), 1e-12);
    EXPECT_NEAR(held[AxialJ], 2 * 4 / 2.0 + 6 * 1 / 4.0, 1e-12);

    ElementReleases freeJ = ElementReleases::ForCase(4);
    freeJ.axialJ = true;
    const LocalVector tip = LocalFixedEndReactions(Plain(4), freeJ, loads);
    EXPECT_NEAR(tip[AxialI], -(2 * 4 + 6), 1e-12);
    EXPECT_EQ(tip[AxialJ], 0);
}

// ---- beams on an elastic foundation ----

// Hetényi's fixed-end values of a uniformly loaded beam on an elastic foundation:
// end moment q/(2λ²)·(sinh λL − sin λL)/(sinh λL + sin λL), end shear q/λ·(cosh − cos)/(sinh + sin).
EndTerms ExactFoundationUniform(double q, double lambda, double length)
{
    const double x = lambda * length;
    const double m = q / (2 * lambda * lambda) * (std::sinh(x) - std::sin(x)) / (std::sinh(x) + std::sin(x));
    const double v = q / lambda * (std::cosh(x) - std::cos(x)) / (std::sinh(x) + std::sin(x));
    return {m, v, -m, -v};
}

// Solves a 4 × 4 system by Gaussian elimination with partial pivoting.
std::array<double, 4> Solve4(std::array<std::array<double, 5>, 4> m)
{
    for (int p = 0; p < 4; ++p) {
        int best = p;
        for (int r = p + 1; r < 4; ++r)
            if (std::fabs(m[r][p]) > std::fabs(m[best][p])) best = r;
        std::swap(m[p], m[best]);
        for (int r = p + 1; r < 4; ++r) {
            const double f = m[r][p] / m[p][p];
            for (int c = p; c < 5; ++c) m[r][c] -= f * m[p][c];
        }
    }
    std::array<double, 4> x{};
    for (int p = 3; p >= 0; --p) {
        double s = m[p][4];
        for (int c = p + 1; c < 4; ++c) s -= m[p][c] * x[c];
        x[p] = s / m[p][p];
    }
    return x;
}

// Deflection shape of a foundation beam held at both ends except for a unit displacement
// (v) or rotation (θ) of end I, from the general solution e^{±λx}(C cos λx + D sin λx). By the
// reciprocal theorem the held-end reaction of a point load P at a is P times this shape at a.
double UnitShapeAtI(bool rotation, double lambda, double length, double a)
{
    auto basis = [&](int k, double x, int derivative) {
        const double sign = k < 2 ? 1 : -1;
        const double e = std::exp(sign * lambda * x), c = std::cos(lambda * x), s = std::sin(lambda * x);
        const bool cosine = k % 2 == 0;
        if (derivative == 0) return e * (cosine ? c : s);
        return lambda * e * (cosine ? sign * c - s : sign * s + c);
    };
    std::array<std::array<double, 5>, 4> m{};
    for (int k = 0; k < 4; ++k) {
        m[0][k] = basis(k, 0, 0);
        m[1][k] = basis(k, 0, 1);
        m[2][k] = basis(k, length, 0);
        m[3][k] = basis(k, length, 1);
    }
    m[rotation ? 1 : 0][4] = 1;
    const std::array<double, 4> coefficient = Solve4(m);
    double w = 0;
    for (int k = 0; k < 4; ++k) w += coefficient[k] * basis(k, a, 0);
    return w;
}

class FoundationFixedEndReactions : public testing::TestWithParam<double> {};

TEST_P(FoundationFixedEndReactions, UniformLoadTakesTheExactValuesNotThePlainOnes)
{
    const double xi = GetParam(), length = 5, q = 3;
    const double lambda = xi / length;
    const ElementSection section{length, EI, EA, 4 * EI * std::pow(lambda, 4)};
    const LocalVector f = LocalFixedEndReactions(section, ElementReleases::ForCase(0), Uniform(q));
    const EndTerms exact = ExactFoundationUniform(q, lambda, length);
    EXPECT_NEAR(f[ThetaI], exact.mI, 1e-9 * std::fabs(exact.mI));
    EXPECT_NEAR(f[TransverseI], exact.vI, 1e-9 * std::fabs(exact.vI));
    EXPECT_NEAR(f[ThetaJ], exact.mJ, 1e-9 * std::fabs(exact.mJ));
    EXPECT_NEAR(f[TransverseJ], exact.vJ, 1e-9 * std::fabs(exact.vJ));

}

TEST(FoundationFixedEndReactionsAgainstPlain, PlainValuesOverstateTheEndForcesAsLambdaLGrows)
{
    // Exact end moment and end shear of a uniformly loaded foundation beam as fractions of the
    // plain values q·L²/12 and q·L/2: about 1 % off at λL = 1, 10 % at 2, and a factor 4 at 5.
    struct Row {
        double xi, moment, shear;
    };
    for (const Row& row : {Row{1, 0.99291, 0.99449}, Row{2, 0.89863, 0.92112}, Row{5, 0.24628, 0.40372}}) {
        const double length = 5, q = 3, lambda = row.xi / length;
        const ElementSection section{length, EI, EA, 4 * EI * std::pow(lambda, 4)};
        const LocalVector f = LocalFixedEndReactions(section, ElementReleases::ForCase(0), Uniform(q));
        EXPECT_NEAR(f[ThetaI] / (q * length * length / 12), row.moment, 1e-5) << row.xi;
        EXPECT_NEAR(f[TransverseI] / (q * length / 2), row.shear, 1e-5) << row.xi;
    }
}

TEST_P(FoundationFixedEndReactions, PointLoadTakesTheExactValues)
{
    const double xi = GetParam(), length = 5, p = 7;
    const double lambda = xi / length;
    const ElementSection section{length, EI, EA, 4 * EI * std::pow(lambda, 4)};
    for (double a : {0.8, 2.5, 4.1}) {
        const LocalVector f = LocalFixedEndReactions(section, ElementReleases::ForCase(0), Point(p, a));
        // The shapes are of an upward unit displacement and a counterclockwise unit rotation of
        // end I; the load pushes down, so each reaction at I is P times its shape at a.
        const double vI = p * UnitShapeAtI(false, lambda, length, a);
        const double mI = p * UnitShapeAtI(true, lambda, length, a);
        EXPECT_NEAR(f[TransverseI], vI, 1e-8 * p) << "a = " << a;
        EXPECT_NEAR(f[ThetaI], mI, 1e-8 * p * length) << "a = " << a;
        // Mirror: the reaction at J of a load at a equals that at I of a load at L − a.
        const LocalVector mirrored = LocalFixedEndReactions(section, ElementReleases::ForCase(0), Point(p, length - a));
        EXPECT_NEAR(f[TransverseJ], -mirrored[TransverseI], 1e-8 * p);
        EXPECT_NEAR(f[ThetaJ], -mirrored[ThetaI], 1e-8 * p * length);
    }
}

INSTANTIATE_TEST_SUITE_P(LambdaL, FoundationFixedEndReactions, testing::Values(1.0, 2.0, 5.0));

TEST(FoundationFixedEndReactionsShortBeam, TendToThePlainValues)
{
    const double length = 5, lambda = 1e-4;
    const ElementSection section{length, EI, EA, 4 * EI * std::pow(lambda, 4)};
    LocalSpanLoads loads = Uniform(2);
    loads.points.push_back({1.5, 3, 0});
    for (int releaseCase = 0; releaseCase <= 5; ++releaseCase) {
        const LocalVector f = LocalFixedEndReactions(section, ElementReleases::ForCase(releaseCase), loads);
        const EndTerms t = TableTerms(releaseCase, 2, 3, 1.5, length);
        EXPECT_NEAR(f[ThetaI], t.mI, 1e-8);
        EXPECT_NEAR(f[TransverseI], t.vI, 1e-8);
        EXPECT_NEAR(f[ThetaJ], t.mJ, 1e-8);
        EXPECT_NEAR(f[TransverseJ], t.vJ, 1e-8);
    }
}

TEST(FoundationFixedEndReactionsCantilever, EndOfTheReleasedSideCarriesNothing)
{
    // A foundation cantilever (case 4, end J free): part of the load goes into the foundation,
    // so the held end takes less than the whole load and less than the plain moment q·L²/2.
    const double length = 4, lambda = 0.5;
    const ElementSection section{length, EI, EA, 4 * EI * std::pow(lambda, 4)};
    const LocalVector f = LocalFixedEndReactions(section, ElementReleases::ForCase(4), Uniform(2));
    EXPECT_EQ(f[ThetaJ], 0);
    EXPECT_EQ(f[TransverseJ], 0);
    EXPECT_GT(f[TransverseI], 0);
    EXPECT_LT(f[TransverseI], 2 * length);
    EXPECT_LT(f[ThetaI], 2 * length * length / 2);
}

}  // namespace
}  // namespace kiv1
