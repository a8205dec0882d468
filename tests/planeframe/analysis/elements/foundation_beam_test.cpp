// Beams on an elastic (Winkler) foundation against the closed-form solutions of
// EI·w'''' + k·w = q: the infinite beam under a point load and finite beams under uniform load.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1;  // k = Ko·b = 1000 t/m²

double Lambda(double EI)
{
    return std::pow(Ko * Width / (4 * EI), 0.25);
}

TEST(FoundationBeam, InfiniteBeamUnderAPointLoad)
{
    // A beam 25 m long (λ·12.5 ≈ 13 on each side: the ends no longer matter), loaded at its middle,
    // with joints at 0, ±0.5, ±1, ±2 m that split it into foundation elements.
    PlaneFrameBuilder b;
    const double P = 10, half = 12.5;
    const int left = b.joint(-half, 0, 2), right = b.joint(half, 0);
    const double xs[] = {-2, -1, -0.5, 0, 0.5, 1, 2};
    int at[7];
    for (int i = 0; i < 7; ++i) at[i] = b.joint(xs[i], 0);
    b.member(left, right, 0, 0, 100, 10000, Width);
    b.s.SubgradeModulus = Ko;
    b.jointLoad(at[3], 1, 0, 0, P);
    b.runOk();
    ASSERT_EQ(b.s.AnalysisElementCount, 8);

    const double lambda = Lambda(b.EI()), k = Ko * Width;
    auto w = [&](double x) {
        const double t = lambda * std::fabs(x);
        return P * lambda / (2 * k) * std::exp(-t) * (std::cos(t) + std::sin(t));
    };
    auto m = [&](double x) {
        const double t = lambda * std::fabs(x);
        return P / (4 * lambda) * std::exp(-t) * (std::cos(t) - std::sin(t));
    };
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(b.displacement(at[i]).y, w(xs[i]), 1e-7 * w(0)) << "x = " << xs[i];
    // Elements run from left to right: element e ends at xs[e − 1] for e = 2..8.
    for (int e = 2; e <= 7; ++e) {
        const PlaneAnalysisElementRecord& el = b.element(e);
        EXPECT_NEAR(el.MomentI[1], -m(xs[e - 2]), 1e-5 * m(0)) << "element " << e;
        EXPECT_NEAR(el.MomentJ[1], m(xs[e - 1]), 1e-5 * m(0)) << "element " << e;
    }
    // Just left of the load (element 4 ends there): half the load as shear, P/(4λ) as moment.
    EXPECT_NEAR(b.element(4).ShearJ[1], P / 2, 1e-5 * P);
    EXPECT_NEAR(b.element(4).MomentJ[1], P / (4 * lambda), 1e-5 * m(0));
}

TEST(FoundationBeam, FreeBeamUnderUniformLoadSettlesWithoutBending)
{
    // A foundation beam with free ends, held along its axis only by a bar to a pinned support:
    // under a uniform load it sinks by q/k everywhere and bends nowhere. Plain-beam fixed-end
    // forces would bend it.
    PlaneFrameBuilder b;
    const double L = 5, q = 3;
    const int a = b.joint(0, 0), c = b.joint(L, 0), mid = b.joint(L / 2, 0), anchor = b.joint(L + 1, 0, 2);
    const int beam = b.member(a, c, 0, 0, 100, 10000, Width);
    b.member(c, anchor, 0, 0, 10, 0);
    b.s.SubgradeModulus = Ko;
    b.memberLoad(beam, 1, b.loadType(0, q));
    b.runOk();
    for (int j : {a, mid, c}) {
        EXPECT_NEAR(b.displacement(j).y, q / (Ko * Width), 1e-9) << j;
        EXPECT_NEAR(b.displacement(j).rotation, 0, 1e-9) << j;
    }
    for (int e = 1; e <= 2; ++e) {
        EXPECT_NEAR(b.element(e).MomentI[1], 0, 1e-6);
        EXPECT_NEAR(b.element(e).MomentJ[1], 0, 1e-6);
        EXPECT_NEAR(b.element(e).ShearI[1], 0, 1e-6);
    }
    EXPECT_NEAR(b.element(3).NormalI[1], 0, 1e-6);
}

// Hinged-hinged beam under uniform load q: w = q/k + e^{λx}(C1 cos + C2 sin) + e^{−λx}(C3 cos + C4 sin)
// with w = w'' = 0 at both ends; M = −EI·w''.
struct HingedBeamSolution {
    double lambda, length, q, k, EI;
    std::array<double, 4> c{};

    HingedBeamSolution(double lambda_, double length_, double q_, double k_, double EI_)
        : lambda(lambda_), length(length_), q(q_), k(k_), EI(EI_)
    {
        std::array<std::array<double, 5>, 4> m{};
        for (int j = 0; j < 4; ++j) {
            m[0][j] = basis(j, 0, false);
            m[1][j] = basis(j, length, false);
            m[2][j] = basis(j, 0, true);
            m[3][j] = basis(j, length, true);
        }
        m[0][4] = m[1][4] = -q / k;
        // Gaussian elimination with partial pivoting.
        for (int p = 0; p < 4; ++p) {
            int best = p;
            for (int r = p + 1; r < 4; ++r)
                if (std::fabs(m[r][p]) > std::fabs(m[best][p])) best = r;
            std::swap(m[p], m[best]);
            for (int r = p + 1; r < 4; ++r) {
                const double f = m[r][p] / m[p][p];
                for (int col = p; col < 5; ++col) m[r][col] -= f * m[p][col];
            }
        }
        for (int p = 3; p >= 0; --p) {
            double s = m[p][4];
            for (int col = p + 1; col < 4; ++col) s -= m[p][col] * c[col];
            c[p] = s / m[p][p];
        }
    }

    // Basis function j (e^{±λx} times cos or sin) or its second derivative.
    double basis(int j, double x, bool second) const
    {
        const double sign = j < 2 ? 1 : -1, e = std::exp(sign * lambda * x), co = std::cos(lambda * x), si = std::sin(lambda * x);
        const bool cosine = j % 2 == 0;
        if (!second) return e * (cosine ? co : si);
        return lambda * lambda * e * (cosine ? -2 * sign * si : 2 * sign * co);
    }

    double w(double x) const
    {
        double v = q / k;
        for (int j = 0; j < 4; ++j) v += c[j] * basis(j, x, false);
        return v;
    }
    double moment(double x) const
    {
        double v = 0;
        for (int j = 0; j < 4; ++j) v += c[j] * basis(j, x, true);
        return -EI * v;
    }

    // The interior extreme of the moment with the largest magnitude, found on a fine grid.
    std::pair<double, double> extremeMoment() const
    {
        const int n = 200000;
        double best = 0, at = 0;
        for (int i = 1; i < n; ++i) {
            const double x = length * i / n, m0 = moment(length * (i - 1) / n), m1 = moment(x), m2 = moment(length * (i + 1) / n);
            const bool extreme = (m1 >= m0 && m1 >= m2) || (m1 <= m0 && m1 <= m2);
            if (extreme && std::fabs(m1) > std::fabs(best)) {
                best = m1;
                at = x;
            }
        }
        return {best, at};
    }
};

class HingedFoundationBeam : public testing::TestWithParam<double> {};

TEST_P(HingedFoundationBeam, MatchesTheClosedFormAtMidspan)
{
    const double L = GetParam(), q = 4;
    for (int variant = 0; variant < 3; ++variant) {
        // 0: split at midspan by a joint; 1: one element (span moment); 2: one element hinged at both ends.
        SCOPED_TRACE(testing::Message() << "L = " << L << ", variant " << variant);
        PlaneFrameBuilder b;
        const int a = b.joint(0, 0, 2), c = b.joint(L, 0, 3);
        const int mid = variant == 0 ? b.joint(L / 2, 0) : 0;
        const int hinge = variant == 2 ? 1 : 0;
        const int beam = b.member(a, c, hinge, hinge, 100, 10000, Width);
        b.s.SubgradeModulus = Ko;
        b.memberLoad(beam, 1, b.loadType(0, q));
        b.runOk();
        const HingedBeamSolution exact(Lambda(b.EI()), L, q, Ko * Width, b.EI());
        const double scale = std::fabs(exact.moment(L / 2)) + 1e-3;
        if (variant == 0) {
            EXPECT_NEAR(b.displacement(mid).y, exact.w(L / 2), 1e-9 + 1e-7 * exact.w(L / 2));
            EXPECT_NEAR(b.element(1).MomentJ[1], exact.moment(L / 2), 1e-5 * scale);
            EXPECT_NEAR(b.displacement(a).rotation, -b.displacement(c).rotation, 1e-12);
        } else {
            EXPECT_EQ(b.element(1).ReleaseCase, variant == 2 ? 5 : 0);
            EXPECT_NEAR(b.element(1).MomentI[1], 0, 1e-5 * scale);
            // On a long beam the largest moment lies near the supports, not at midspan.
            const auto [moment, at] = exact.extremeMoment();
            EXPECT_NEAR(b.element(1).SpanMoment[1], moment, 1e-5 * std::fabs(moment));
            EXPECT_NEAR(b.element(1).SpanMomentAt[1], at, 1e-4 * L);
        }
        // The foundation carries the rest of the load: the end shears are less than q·L/2.
        EXPECT_LT(b.element(1).ShearI[1], q * L / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, HingedFoundationBeam, testing::Values(2.0, 6.0));

}  // namespace
}  // namespace kiv1
