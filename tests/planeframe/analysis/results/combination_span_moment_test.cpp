// The span moment of a load combination is the extreme of the combination's own moment line (the
// factored end forces and span loads of its loadings together), not the factored sum of the
// loadings' span moments. Hand values in combination_frames.h.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/planeframe/analysis/combination_frames.h"
#include "planeframe/analysis/results/combination_span_moment.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;
using testing_support::ProppedCantilever;
using testing_support::SwayingPortal;

struct CombinationCase {
    const char* name;
    std::array<double, 4> factors;  // of loadings 1..4
    double moment, at;
    double factoredSum;  // what adding the loadings' span moments would give
};

void ExpectCombinations(PlaneFrameBuilder& b, int element, const CombinationCase* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 1; c <= 4; ++c) b.s.CombinationFactors[i + 1][c] = cases[i].factors[c - 1];
    b.runOk();
    for (std::size_t i = 0; i < count; ++i) {
        const CombinationCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const SpanMomentValue span = CombinationSpanMoment(b.s, element, static_cast<int>(i + 1));
        EXPECT_NEAR(span.moment, c.moment, 1e-5 * std::fabs(c.moment) + 1e-9);
        EXPECT_NEAR(span.at, c.at, 1e-6);
        double sum = 0;
        for (int k = 1; k <= 4; ++k) sum += c.factors[k - 1] * b.element(element).SpanMoment[k];
        EXPECT_NEAR(sum, c.factoredSum, 1e-5);
    }
}

TEST(CombinationSpanMoment, ProppedCantileverUnderUniformAndPointLoads)
{
    const CombinationCase cases[] = {
        {"1.4 uniform + 1.6 point", {1.4, 1.6, 0, 0}, 13.424165, 2.903439, 16.568981},
        {"uniform alone", {1, 0, 0, 0}, 5.0625, 3.75, 5.0625},
        {"point alone, doubled", {0, 2, 0, 0}, 2 * 5.925926, 2, 2 * 5.925926},
    };
    ProppedCantilever f;
    ExpectCombinations(f.b, 1, cases, std::size(cases));
}

TEST(CombinationSpanMoment, PortalBeamUnderGravityAndSway)
{
    const CombinationCase cases[] = {
        {"1.2 gravity + 1.6 sway", {1.2, 0, 1.6, 0}, 6.763533, 2.111111, 5.815385},
        {"1.2 gravity - 1.6 sway", {1.2, 0, -1.6, 0}, 6.763533, 3.888889, 5.815385},
        {"gravity + sway", {1, 0, 1, 0}, 5.290598, 2.333333, 4.846154},
        {"gravity alone", {1, 0, 0, 0}, 4.846154, 3, 4.846154},
        // The sway line is straight: no extreme between the ends.
        {"sway alone", {0, 0, 1, 0}, 0, 0, 0},
    };
    SwayingPortal f;
    ExpectCombinations(f.b, 2, cases, std::size(cases));
}

TEST(CombinationSpanMoment, FoundationBeamAddsItsLoadingsSolutions)
{
    // A beam 25 m long on a foundation (k = 1000 t/m², EI = 210 t·m², λ = (k/4EI)^¼ = 1.044552 1/m,
    // λ·12.5 = 13: the ends no longer matter) with no support. Loading 1: 10 t at its middle (x = 0);
    // loading 2: 6 t at x = 1 m. The long beam's moment under P at distance t is P/4λ·η(λt),
    // η(u) = e^−u (cos u − sin u), η(λ) = −0.127514. Each loading's span moment lies under its own
    // load: 10/4λ = 2.393370 and 6/4λ = 1.436022, together 3.829392. The combination 1 + 1 has its
    // extreme under the larger load: 10/4λ + 6/4λ·η(λ) = 2.210257 at 12.5 m from end I (under the
    // smaller one only 1.130834).
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 1000;
    const int left = b.joint(-12.5, 0, 0), right = b.joint(12.5, 0, 0);
    const int m = b.member(left, right, 0, 0, 100, 10000, 1);
    b.memberLoad(m, 1, b.loadType(0, 0, {{10, 12.5}}));
    b.memberLoad(m, 2, b.loadType(0, 0, {{6, 13.5}}));
    const CombinationCase cases[] = {
        {"both loads", {1, 1, 0, 0}, 2.210257, 12.5, 3.829392},
    };
    ExpectCombinations(b, 1, cases, std::size(cases));
}

}  // namespace
}  // namespace kiv1

namespace kiv1 {
namespace {

// A loading and the combination that takes it once are one moment line, and show one span moment at one
// place: both are judged by one rule. A simple beam of 6 m in four-point bending, 5 t at 2 m and 5.0000005 t
// at 4 m (a load typed to the seventh digit): the shear between the loads is 1.7e-7 t, rounding beside the
// loads, so the moment is 10 tm from 2 m to 4 m and its extreme is taken where it starts, at 2 m. The same
// beam under 2 t/m and 6 t at 4 m (16 tm at 4 m, where the shear reaches zero at the load), and a
// foundation beam of 8 m on Ko = 1000 in two members, pinned and on a roller, under 2 t/m and 4 t at 3 m.
TEST(CombinationSpanMoment, ALoadingAndItsCombinationOfOneShowOneSpanMoment)
{
    struct Case {
        const char* name;
        double length, q;
        std::vector<std::pair<double, double>> points;  // (P, at)
        double winkler, ix;
        double moment, at;  // by hand; NaN where none is worked out here
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"four-point bending, loads a rounding apart", 6, 0, {{5, 2}, {5.0000005, 4}}, 0, 10000, 10, 2},
        {"uniform load and a point load", 6, 2, {{6, 4}}, 0, 10000, 16, 4},
        {"foundation beam", 8, 2, {{4, 3}}, 1, 1e5, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = 1000;
        const int left = b.joint(0, 0, 2), right = b.joint(c.length, 0, 3);
        const int m = b.member(left, right, 0, 0, 100, c.ix, c.winkler);
        const int type = c.points.size() == 2 ? b.loadType(0, c.q, {c.points[0], c.points[1]}) : b.loadType(0, c.q, {c.points[0]});
        b.memberLoad(m, 1, type);
        b.s.CombinationFactors[1][1] = 1;
        b.runOk();
        const SpanMomentValue combined = CombinationSpanMoment(b.s, 1, 1);
        EXPECT_NEAR(b.element(1).SpanMoment[1], combined.moment, 1e-5 * std::fabs(combined.moment));
        EXPECT_NEAR(b.element(1).SpanMomentAt[1], combined.at, 1e-5 * c.length);
        if (!std::isnan(c.moment)) {
            EXPECT_NEAR(b.element(1).SpanMoment[1], c.moment, 1e-5 * c.moment);
            EXPECT_NEAR(b.element(1).SpanMomentAt[1], c.at, 1e-5 * c.length);
        }
    }
}

}  // namespace
}  // namespace kiv1
