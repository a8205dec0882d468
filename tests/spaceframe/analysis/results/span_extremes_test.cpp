// The span moment in each bending plane (the extreme of the moment line between the element's ends) and its
// place, for loads across the member in direction X (plane of My) and direction Y (plane of Mx), against
// closed forms of beam theory; and the span moment of a load combination.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/analysis/results/find_span_extremes.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/analysis/results/result_combinations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

struct SpanCase {
    const char* name;
    int hinge;        // hinge code at both ends: 0 held beam, 1 simple span
    double expected;  // wL²/24 at mid-span of the held beam, wL²/8 of the simple span
    double tolerance; // relative
};

class SpanExtreme : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanExtreme, IsFoundInTheMiddleInBothPlanes)
{
    const SpanCase& c = GetParam();
    for (const int direction : {1, 2}) {
        ProgramState s;
        ModelBuilder m(s, FreshFolder(std::string("span_") + c.name) + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(5, 0, 0, 1);
        m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, c.hinge, c.hinge);
        m.MemberLoad(1, 1, direction, 1, 1, 1, 0, 1000);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const MemberForceRecord f = run.Forces(1, 1);
        // The span moment turns the other way from the end moments of the held beam; in the plane of My
        // a load in direction X was never found inside the span, but given as the moment of end J.
        const MemberForceField value = direction == 1 ? yMac : xMac;
        const MemberForceField place = direction == 1 ? yMacx : xMacx;
        EXPECT_NEAR(f[value], c.expected, c.tolerance * c.expected) << "direction " << direction;
        EXPECT_NEAR(f[place], 2.5, 0.05) << "direction " << direction;
        const MemberForceField other = direction == 1 ? xMac : yMac;
        EXPECT_EQ(f[other], 0) << "direction " << direction;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, SpanExtreme,
                         ::testing::Values(SpanCase{"held", 0, 25.0 / 24, 1e-3}, SpanCase{"simple", 1, 25.0 / 8, 1e-3}),
                         [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// ---- Exact extremes against closed forms ----
//
// Beams of L = 6 m along X between fixed supports at 0 and 6; "propped" has a pinned support at x = 6
// instead. Loads downward (direction Y, plane of Mx) or sideways (direction X, plane of My), positive;
// the moment line is then m(x) = -MA + RA·x - Σ load·(x - s) with sagging positive, MA the fixed-end moment
// at x = 0 and RA the reaction there.
//
// Closed forms (b = L - a):
// - fixed, point load P at a: under the load 2P·a²·b²/L³; P = 5, a = 2: 2·5·4·16/216 = 2.962963 at 2.
// - fixed, uniform w: w·L²/24 at L/2; w = 2: 3 at 3.
// - fixed, w over a1..a2: MA = w/L²·[L²s²/2 - 2Ls³/3 + s⁴/4], MB = w/L²·[Ls³/3 - s⁴/4] (s from a1 to a2),
//   RA = (w·[Ls - s²/2] + MA - MB) / L; the shear RA - w(x - a1) is zero at x = a1 + RA/w; w = 2 over 1..3.5:
//   MA = 4.014757, MB = 2.582465, RA = 3.363715, x = 2.681858, m = -MA + RA·x - w(x - a1)²/2 = 2.177603.
// - propped, point load P at a: RB = P·a²(3L - a)/(2L³), under the load RB·b; P = 4, a = 2.5:
//   RB = 4·6.25·15.5/432 = 0.896991, 3.139468 at 2.5.
// - propped, uniform w: 9wL²/128 at 5L/8; w = 3: 7.59375 at 3.75.
// - propped, w over a1..a2: MA = w/(2L²)·[L²s² - Ls³ + s⁴/4] (the end moment P·a·b·(L + b)/(2L²) summed),
//   RA = (w·[Ls - s²/2] + MA) / L, zero shear at a1 + RA/w; w = 3 over 2..5: MA = 8.59375, RA = 5.182292,
//   x = 3.727431, m = 6.246858.
struct ClosedFormCase {
    const char* name;
    bool propped;
    double P, a;          // a point load (P = 0: none)
    double w, a1, a2;     // a uniform load over a1..a2 (w = 0: none)
    double value, place;  // the hand values above
};

const ClosedFormCase closedFormCases[] = {
    {"FixedPoint", false, 5, 2, 0, 0, 0, 2.962963, 2},
    {"FixedUniform", false, 0, 0, 2, 0, 6, 3, 3},
    {"FixedPartial", false, 0, 0, 2, 1, 3.5, 2.177603, 2.681858},
    {"ProppedPoint", true, 4, 2.5, 0, 0, 0, 3.139468, 2.5},
    {"ProppedUniform", true, 0, 0, 3, 0, 6, 7.59375, 3.75},
    {"ProppedPartial", true, 0, 0, 3, 2, 5, 6.246858, 3.727431},
};

class ExactSpanExtreme : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(ExactSpanExtreme, HasTheValueAndPlaceOfTheClosedForm)
{
    const ClosedFormCase& c = GetParam();
    for (const int direction : {1, 2}) {
        ProgramState s;
        ModelBuilder m(s, FreshFolder(std::string("exact_span_") + c.name) + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 0, c.propped ? 2 : 1);
        m.Member(1, 2, Section{100, 20000, 5000, 3000});
        if (c.P != 0)
            m.MemberLoad(1, 1, direction, 1, float(c.P), 0, float(c.a), 0);
        if (c.w != 0)
            m.MemberLoad(1, 1, direction, 1, float(c.w), float(c.w), float(c.a1), float(c.a2 - c.a1));
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const MemberForceRecord f = run.Forces(1, 1);
        const MemberForceField value = direction == 1 ? yMac : xMac;
        const MemberForceField place = direction == 1 ? yMacx : xMacx;
        // The end forces come from 32-bit stiffness terms: about 1e-6 of the moments.
        EXPECT_NEAR(f[value], c.value, 2e-5 * c.value) << "direction " << direction;
        EXPECT_NEAR(f[place], c.place, 1e-4) << "direction " << direction;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, ExactSpanExtreme, ::testing::ValuesIn(closedFormCases),
                         [](const ::testing::TestParamInfo<ClosedFormCase>& info) { return std::string(info.param.name); });

// Loads that add up to nothing still bend the beam.
// - Fixed beam of 6 m, 3 t down at 1.5 and 3 t up at 4. Per load (b = L - a): MA = P·a·b²/L²,
//   RA = P·b²(3a + b)/L³: down: MA = 3·1.5·20.25/36 = 2.53125, RA = 3·20.25·9/216 = 2.53125; up:
//   MA = -3·4·4/36 = -1.333333, RA = -3·4·14/216 = -0.777778. Together MA = 1.197917, RA = 1.753472:
//   m(1.5) = -1.197917 + 1.753472·1.5 = 1.432292, m(4) = -1.197917 + 1.753472·4 - 3·2.5 = -1.684028, the
//   larger at 4.
// - Simple span of 6 m under q(x) = q·(1 - 2x/L), q = 2 (down at I, up at J): RA = qL/6, m(x) =
//   qL²(u/6 - u²/2 + u³/3) with u = x/L; zero shear at u = (1 ∓ 1/√3)/2 with m = ±qL²·√3/108 =
//   ±1.154701; the two are equal, the first along the member is given: +1.154701 at 1.267949.
TEST(SpanExtremeOfLoadsThatCancel, IsTheLargerOfTheMomentLinesExtremes)
{
    struct Case {
        const char* name;
        bool simple;
        double value, place;
    };
    const Case cases[] = {{"points", false, -1.684028, 4}, {"signchange", true, 1.154701, 3 * (1 - 1 / std::sqrt(3.0))}};
    for (const Case& c : cases)
        for (const int direction : {1, 2}) {
            ProgramState s;
            ModelBuilder m(s, FreshFolder(std::string("cancel_") + c.name) + "/MODEL");
            m.Joint(0, 0, 0, 1);
            m.Joint(6, 0, 0, 1);
            m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, c.simple ? 1 : 0, c.simple ? 1 : 0);
            if (c.simple) {
                m.MemberLoad(1, 1, direction, 1, 2, -2, 0, 1000);
            } else {
                m.MemberLoad(1, 1, direction, 1, 3, 0, 1.5f, 0);
                m.MemberLoad(1, 1, direction, 1, -3, 0, 4, 0);
            }
            AnalysisRun run(s);
            ASSERT_TRUE(run.Run());
            const MemberForceRecord f = run.Forces(1, 1);
            EXPECT_NEAR(f[direction == 1 ? yMac : xMac], c.value, 2e-5 * std::fabs(c.value)) << c.name << direction;
            EXPECT_NEAR(f[direction == 1 ? yMacx : xMacx], c.place, 1e-4) << c.name << direction;
        }
}

// The span moment of a combination is the extreme of the combined moment line. Fixed beam of 6 m,
// loading 1: P = 1 t at a = 2 (b = 4), loading 2: w = 1 t/m over the whole span. Per unit factor:
// MA = P·a·b²/L² + wL²/12 = 0.888889 + 3, RA = P·b²(3a + b)/L³ + wL/2 = 0.740741 + 3.
// - 1.4·(1) + 1.6·(2): MA = 6.044444, RA = 5.837037; the shear RA - 1.6x - 1.4 (beyond the load) is zero
//   at x = 2.773148, m = -MA + RA·x - 1.4(x - 2) - 0.8x² = 2.907836: between the loadings' own extremes
//   (2P·a²b²/L³ = 0.592593 at 2 and wL²/24 = 1.5 at 3), and not their factored sum 3.229630.
// - -2·(1) + 1·(2): MA = 1.222222, RA = 1.518519; beyond the load the shear RA + 2 - x is zero at
//   x = 3.518519 with m = 0.967764 (the other extremes, -0.069273 at 1.518519 and -0.185185 under the load,
//   are smaller); the factored sum would be 0.314815.
TEST(SpanExtremeOfACombination, IsTheExtremeOfTheCombinedMomentLine)
{
    ProgramState s;
    ModelBuilder m(s, FreshFolder("span_combination") + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 1, 0, 2, 0);
    m.MemberLoad(1, 2, 2, 1, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    for (auto& row : s.CombinationFactors) row.fill(0);
    s.CombinationFactors[1][1] = 1.4f, s.CombinationFactors[1][2] = 1.6f;
    s.CombinationFactors[2][1] = -2, s.CombinationFactors[2][2] = 1;
    s.CombinationCount = 2;
    const MemberLoadIndex loads(s);
    const struct {
        int combination;
        double value, place;
    } cases[] = {{1, 2.907836, 2.773148}, {2, 0.967764, 3.518519}};
    for (const auto& c : cases) {
        MemberForceRecord f = CombinedMemberForces(s, *run.a.Files.Find(MemberForceFileNumber), 1, c.combination);
        FindCombinationSpanExtremes(s, f, 1, c.combination, loads);
        EXPECT_NEAR(f[xMac], c.value, 2e-5 * c.value) << c.combination;
        EXPECT_NEAR(f[xMacx], c.place, 1e-4) << c.combination;
        EXPECT_EQ(f[yMac], 0) << c.combination;
        EXPECT_EQ(f[yMacx], 0) << c.combination;
    }
}

}  // namespace
}  // namespace kiv3d
