// Span moments: the extreme of a plain element's moment line by the shared rule, and the two routes along a
// beam on an elastic foundation (closed form from its ends, and splitting the beam at the section).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/span_moment.h"

namespace kiv1 {
namespace {

// A plain element's span moment by the rule both analyses share, from its end moments (MomentI, MomentJ: the
// line runs from −MomentI to MomentJ) and its loads; each MomentJ below is the statics of the case,
// −MomentI + ShearI·L − q·L²/2 − Σ P·(L − a).
TEST(PlainElementSpanMoment, ShearChangingSignOnceUnderUniformLoad)
{
    // 6 m under 2 t/m, fixed ends: −6 tm at both ends, 3 tm at midspan.
    LocalSpanLoads loads;
    loads.transverse = 2;
    const SpanMomentValue v = PlainElementSpanMoment(6, loads, 6, -6);
    EXPECT_NEAR(v.moment, 3, 1e-12);
    EXPECT_NEAR(v.at, 3, 1e-12);
}

TEST(PlainElementSpanMoment, AMomentAtNoiseLevelIsNoneAndHasNoPosition)
{
    // 6 m under 2 t/m with hogging end moments of qL²/8 = 9 tm (shear qL/2 = 6 t at I): the moment at
    // midspan is −9 + 6·3 − 2·3²/2 = 0, here 1e-12 off by a rounding of the end moment: none, at 0 m.
    LocalSpanLoads loads;
    loads.transverse = 2;
    const SpanMomentValue noise = PlainElementSpanMoment(6, loads, 9 + 1e-12, -9);
    EXPECT_EQ(noise.moment, 0);
    EXPECT_EQ(noise.at, 0);
    // 1e-7 of the moment level off (its level is 6·6 + 2·(9 + 9) + 12·6 = 144 tm, so 1.44e-5 tm) is still
    // none; a span moment of 3 tm with end moments of 6 tm is no noise.
    EXPECT_EQ(PlainElementSpanMoment(6, loads, 9 - 1.44e-5, -9 + 1.44e-5).moment, 0);
    const SpanMomentValue real = PlainElementSpanMoment(6, loads, 6, -6);
    EXPECT_NEAR(real.moment, 3, 1e-12);
    EXPECT_NEAR(real.at, 3, 1e-12);
}

TEST(PlainElementSpanMoment, NoneWhenTheShearKeepsItsSign)
{
    // A cantilever of 4 m held at I under 2 t/m: shear 8 − 2x falls to 0 only at the free end.
    LocalSpanLoads loads;
    loads.transverse = 2;
    const SpanMomentValue v = PlainElementSpanMoment(4, loads, 16, 0);
    EXPECT_EQ(v.moment, 0);
    EXPECT_EQ(v.at, 0);
}

TEST(PlainElementSpanMoment, LargestOfSeveralExtremesAndPointLoadsInAnyOrder)
{
    // Simple beam 10 m with 10 t down at 8 m and 4 t up at 2 m, listed out of order. Reaction at I
    // (10·2 − 4·8)/10 = −1.2: shear −1.2 up to 2 m, +2.8 after the upward load, −7.2 after the
    // 10 t load. Extremes: −2.4 at 2 m and −2.4 + 2.8·6 = 14.4 at 8 m; the larger is taken.
    LocalSpanLoads loads;
    loads.points.push_back({8, 10, 0});
    loads.points.push_back({2, -4, 0});
    const SpanMomentValue v = PlainElementSpanMoment(10, loads, 0, 0);
    EXPECT_NEAR(v.moment, 14.4, 1e-12);
    EXPECT_NEAR(v.at, 8, 1e-12);
}

TEST(PlainElementSpanMoment, ShearThatStaysAtZeroForAStretch)
{
    // Where the shear reaches zero and stays there (a stretch without load, or the point of a load
    // that the uniform load brings it to), the extreme lies where it reached zero, provided it
    // leaves zero with the other sign; shears within rounding of zero count as zero.
    struct Case {
        const char* what;
        double length, w;
        std::vector<LocalPointLoad> points;
        double momentI, momentJ;
        double moment, at;
    };
    const Case cases[] = {
        // Simple beam 6 m, 2 t/m and 6 t at 4 m: shear 8 − 2x is 0 just at the load, −6 after it.
        {"zero just at the load", 6, 2, {{4, 6, 0}}, 0, 0, 16, 4},
        {"a rounding error below zero there", 6, 2, {{4, 6, 0}}, 0, -1e-13, 16, 4},
        // Simple beam 6 m, 2 t/m and 24 t at 1 m: shear 26 − 2 = 24 before the load, 0 after it,
        // then falling: the extreme 26 − 1 = 25 at the load.
        {"left at zero by the load, a rounding error above", 6, 2, {{1, 24, 0}}, 0, 1e-13, 25, 1},
        // Four-point bending, 6 m, 5 t at 2 m and 4 m: shear 0 between the loads, moment 10 there; the
        // first place of that moment is taken.
        {"zero between two loads", 6, 0, {{2, 5, 0}, {4, 5, 0}}, 0, 0, 10, 2},
        // Cantilever held at I, 4 t at 5 m of 6 m: the shear is 0 from the load to the free end,
        // where the moment is 0 too; there is no extreme in the span.
        {"zero from the last load to a free end", 6, 0, {{5, 4, 0}}, 20, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LocalSpanLoads loads;
        loads.transverse = c.w;
        loads.points = c.points;
        const SpanMomentValue v = PlainElementSpanMoment(c.length, loads, c.momentI, c.momentJ);
        EXPECT_NEAR(v.moment, c.moment, 1e-9) << c.what;
        EXPECT_NEAR(v.at, c.at, 1e-9) << c.what;
    }
}

TEST(FoundationSectionForces, ClosedFormAndSplitBeamAgree)
{
    for (double xi : {0.5, 3.0, 8.0}) {
        const double L = 5, EI = 2000, lambda = xi / L;
        const ElementSection section{L, EI, 1e5, 4 * EI * std::pow(lambda, 4)};
        LocalSpanLoads loads;
        loads.transverse = 3;
        loads.points.push_back({1.2, 7, 0});
        loads.points.push_back({3.9, -2, 0});
        // Any end displacements, and the end forces they give with the loads.
        const LocalVector d{0.002, 0, -0.004, -0.001, 0, 0.003};
        const LocalMatrix k = LocalElementStiffness(section, ElementReleases{});
        LocalVector f = LocalFixedEndReactions(section, ElementReleases{}, loads);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) f[i] += k[i][j] * d[j];
        const std::array<double, 4> ends{d[ThetaI], d[TransverseI], d[ThetaJ], d[TransverseJ]};
        const std::array<double, 4> forces{f[ThetaI], f[TransverseI], f[ThetaJ], f[TransverseJ]};
        for (double x : {0.3, 1.0, 2.0, 2.6, 3.3, 4.7}) {
            const SectionForces a = FoundationSectionForcesFromEnds(section, loads, ends, forces, x);
            const SectionForces b = FoundationSectionForces(section, loads, ends, x);
            const double scale = 1 + std::fabs(b.moment);
            EXPECT_NEAR(a.moment, b.moment, 1e-8 * scale) << "ξ = " << xi << ", x = " << x;
            EXPECT_NEAR(a.shear, b.shear, 1e-8 * (1 + std::fabs(b.shear))) << "ξ = " << xi << ", x = " << x;
        }
        // At the ends the sections carry the end forces: M(0) = −MomentI, M(L) = MomentJ.
        EXPECT_NEAR(FoundationSectionForcesFromEnds(section, loads, ends, forces, 1e-9).moment, -forces[0], 1e-6);
        EXPECT_NEAR(FoundationSectionForcesFromEnds(section, loads, ends, forces, L - 1e-9).moment, forces[2], 1e-6);
    }
}

}  // namespace
}  // namespace kiv1
