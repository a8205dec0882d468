// Elements on a bed without span loads: the bed bends them, so their moment line has extremes inside the
// span like any loaded element's. Whole runs of a floating beam loaded only at its joints, against the exact
// solution of the beam (tests/planeframe/analysis/beam_on_bed_solution.h) and, where the beam is long enough
// for its ends not to see each other, against the semi-infinite and infinite beam by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/results/combination_span_moment.h"
#include "tests/planeframe/analysis/beam_on_bed_solution.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::BeamOnBed;
using testing_support::PlaneFrameBuilder;

// The interior extreme of the exact moment line between x0 and x1: every sign change of the shear on a grid of
// 40,000 cells, halved down to the rounding, the largest moment there (none within 1e-6 of the length of an end).
struct Extreme {
    bool found = false;
    double moment = 0, at = 0;
};

Extreme ExactExtreme(const BeamOnBed& beam, double x0, double x1)
{
    const int cells = 40000;
    const double length = x1 - x0;
    Extreme best;
    double before = beam.shear(x0);
    for (int i = 1; i <= cells; ++i) {
        const double x = x0 + length * i / cells, now = beam.shear(x);
        if ((before > 0 && now <= 0) || (before < 0 && now >= 0)) {
            double lo = x - length / cells, hi = x;
            for (int halving = 0; halving < 200 && hi - lo > 1e-15 * length; ++halving) {
                const double mid = (lo + hi) / 2, t = beam.shear(mid);
                if ((before > 0) == (t > 0) && t != 0)
                    lo = mid;
                else
                    hi = mid;
            }
            const double at = (lo + hi) / 2;
            if (at - x0 > 1e-6 * length && x1 - at > 1e-6 * length && std::fabs(beam.moment(at)) > std::fabs(best.moment)) {
                best = {true, beam.moment(at), at - x0};
            }
        }
        before = now;
    }
    return best;
}

enum class JointLoad { ForceAtTheFreeEnd, MomentAtTheFreeEnd, ForceAtTheInnerJoint };

// A floating beam on a bed of 5000 t/m³, width 1 m, EI 1756 t·m² (λ = 0.9185 1/m), L = λL/λ, in two members
// joined at 0.35 L and held along its line by a bar from its end J; no span load anywhere. P = 20 t down or a
// counterclockwise moment C = 10 tm. By hand, for λL 30 and more (t = λx from the loaded place):
//  - P at a free end: M = −P/λ·e^−t·sin t, V = −P·e^−t(cos t − sin t), extreme at t = π/4 of
//    −P/λ·e^−π/4·sin π/4 = −0.322397·P/λ, in the first member;
//  - C at the free end I (a sagging moment M₀ = −C there): M = M₀·e^−t(cos t + sin t), V = −2M₀λ·e^−t·sin t,
//    extreme at t = π of −M₀·e^−π = 0.0432139·C, in the first member;
//  - P at the inner joint: M = P/4λ·e^−t(cos t − sin t), extreme at t = π/2 on each side of −P/4λ·e^−π/2,
//    in both members.
TEST(UnloadedFoundationElements, AFloatingBeamLoadedAtItsJointsShowsTheBedsBending)
{
    const double Ko = 5000, P = 20, C = 10, pi = std::acos(-1.0);
    for (const JointLoad load : {JointLoad::ForceAtTheFreeEnd, JointLoad::MomentAtTheFreeEnd, JointLoad::ForceAtTheInnerJoint}) {
        for (const double xi : {0.5, 3.0, 10.0, 30.0, 100.0, 200.0}) {
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            b.s.LoadCaseCount = 2;  // loading 2 carries nothing
            const double ix = 1756.0 * 1e8 / b.s.ElasticModulus, EI = b.EI(static_cast<float>(ix));
            const double lambda = std::pow(Ko / (4 * EI), 0.25), L = xi / lambda;
            SCOPED_TRACE(testing::Message() << "load " << static_cast<int>(load) << ", λL = " << xi << ", L = " << L << " m");
            const int left = b.joint(0, 0), inner = b.joint(0.35 * L, 0), right = b.joint(L, 0);
            const int anchor = b.joint(L + 1, 0, 2);
            b.member(left, inner, 0, 0, 2000, ix, 1);
            b.member(inner, right, 0, 0, 2000, ix, 1);
            b.member(right, anchor, 0, 0, 10, 0);
            if (load == JointLoad::ForceAtTheFreeEnd) b.jointLoad(left, 1, 0, 0, P);
            if (load == JointLoad::MomentAtTheFreeEnd) b.jointLoad(left, 1, C, 0, 0);
            if (load == JointLoad::ForceAtTheInnerJoint) b.jointLoad(inner, 1, 0, 0, P);
            b.s.CombinationFactors[1][1] = 1;
            b.runOk();

            // The beam as stored: its joints' places in single precision.
            const double length = double(float(L)), a = double(float(0.35 * L));
            const BeamOnBed beam(length, EI, Ko, 0, load == JointLoad::ForceAtTheInnerJoint ? std::vector<std::pair<double, double>>{{P, a}} : std::vector<std::pair<double, double>>{},
                                 {false, load == JointLoad::MomentAtTheFreeEnd ? -C : 0, load == JointLoad::ForceAtTheFreeEnd ? -P : 0},
                                 {false, 0, 0});
            const double level = load == JointLoad::MomentAtTheFreeEnd ? C : P / lambda;
            for (int e = 1; e <= 2; ++e) {
                SCOPED_TRACE(testing::Message() << "member " << e);
                const PlaneAnalysisElementRecord& element = b.element(e);
                ASSERT_EQ(element.Member, e);
                const Extreme exact = e == 1 ? ExactExtreme(beam, 0, a) : ExactExtreme(beam, a, length);
                if (xi >= 30) {
                    // The hand values of the long beam.
                    if (load == JointLoad::ForceAtTheFreeEnd && e == 1) {
                        ASSERT_TRUE(exact.found);
                        EXPECT_NEAR(exact.moment, -0.322397 * P / lambda, 1e-6 * level);
                        EXPECT_NEAR(exact.at, pi / (4 * lambda), 1e-6 * L);
                    }
                    if (load == JointLoad::MomentAtTheFreeEnd && e == 1) {
                        ASSERT_TRUE(exact.found);
                        EXPECT_NEAR(exact.moment, 0.0432139 * C, 1e-6 * level);
                        EXPECT_NEAR(exact.at, pi / lambda, 1e-6 * L);
                    }
                    if (load == JointLoad::ForceAtTheInnerJoint) {
                        ASSERT_TRUE(exact.found);
                        EXPECT_NEAR(exact.moment, -P / (4 * lambda) * std::exp(-pi / 2), 1e-6 * level);
                        EXPECT_NEAR(exact.at, e == 1 ? a - pi / (2 * lambda) : pi / (2 * lambda), 1e-6 * L);
                    }
                }
                if (!exact.found) {
                    EXPECT_EQ(element.SpanMoment[1], 0);
                    EXPECT_EQ(element.SpanMomentAt[1], 0);
                } else {
                    EXPECT_NEAR(element.SpanMoment[1], exact.moment, 2e-6 * level);
                    EXPECT_NEAR(element.SpanMomentAt[1], exact.at, 1e-5 * L);
                }
                // The combination of loading 1 alone has the same line; loading 2 bends nothing.
                const SpanMomentValue combined = CombinationSpanMoment(b.s, e, 1);
                EXPECT_NEAR(combined.moment, exact.moment, 2e-6 * level);
                EXPECT_EQ(element.SpanMoment[2], 0);
                EXPECT_EQ(element.SpanMomentAt[2], 0);
            }
        }
    }
}

// A plain member without span loads keeps a straight moment line: no span moment, whatever its end moments.
TEST(UnloadedFoundationElements, APlainMemberWithoutSpanLoadsHasNone)
{
    PlaneFrameBuilder b;
    const int fixed = b.joint(0, 0, 1), tip = b.joint(4, 0);
    b.member(fixed, tip);
    b.jointLoad(tip, 1, 3, 0, 2);
    b.s.CombinationFactors[1][1] = 1;
    b.runOk();
    EXPECT_NEAR(b.element(1).MomentI[1], 2 * 4 - 3, 1e-5);
    EXPECT_EQ(b.element(1).SpanMoment[1], 0);
    EXPECT_EQ(CombinationSpanMoment(b.s, 1, 1).moment, 0);
}

}  // namespace
}  // namespace kiv1
