// Span moments wherever the shear changes sign, however near an end it does and whatever λL a foundation
// element has: whole runs against the exact solution of each member, worked out here independently of the
// analysis (a plain member by statics, a member on an elastic foundation from the decaying waves of its
// ends), its extreme found on a fine grid. Also what the member results panel and the report print.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "planeframe/analysis/results/combination_span_moment.h"
#include "planeframe/analysis/results/member_results_layout.h"
#include "tests/planeframe/analysis/beam_on_bed_solution.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/support/plain_moment_line.h"

namespace kiv1 {
namespace {

using testing_support::BeamOnBed;
using testing_support::PlaneFrameBuilder;

// The interior extreme of a moment line from its moment(x) and shear(x): every sign change of the shear on a grid
// of 40,000 cells, halved down to the rounding, the largest moment there (none within 1e-6 of the length
// from an end).
struct Extreme {
    bool found = false;
    double moment = 0, at = 0;
};

template <typename Line>
Extreme ExtremeOnAFineGrid(const Line& line, double x0, double x1)
{
    const auto moment = [&](double x) { return line.moment(x); };
    const auto shear = [&](double x) { return line.shear(x); };
    const int cells = 40000;
    const double length = x1 - x0;
    Extreme best;
    double before = shear(x0);
    for (int i = 1; i <= cells; ++i) {
        const double x = x0 + length * i / cells, now = shear(x);
        if ((before > 0 && now <= 0) || (before < 0 && now >= 0)) {
            double lo = x0 + length * (i - 1) / cells, hi = x;
            for (int halving = 0; halving < 200 && hi - lo > 1e-15 * length; ++halving) {
                const double mid = (lo + hi) / 2, t = shear(mid);
                if ((before > 0) == (t > 0) && t != 0)
                    lo = mid;
                else
                    hi = mid;
            }
            const double at = (lo + hi) / 2;
            if (at - x0 > 1e-6 * length && x1 - at > 1e-6 * length && std::fabs(moment(at)) > std::fabs(best.moment)) {
                best.found = true;
                best.moment = moment(at);
                best.at = at - x0;
            }
        }
        before = now;
    }
    return best;
}

// A 6 m member (50 × 90 cm: A = 4500 cm², Ix = 3,000,000 cm⁴, EI = 63000 t·m²) pinned at joint 1 and on a
// roller at joint 2 under 2 t/m, on a bed (Ko, width 1 m) or not, with a moment at one end that brings the
// shear to zero at `zeroAt`·L on the plain member: counterclockwise CJ = q·L²(f − ½) at J (sagging CJ there),
// or clockwise q·L²(½ − f) at I (sagging as much there). On Ko 10 with 34.2 tm at J the shear falls from
// 11.67 t to −0.26 t and the extreme is 34.217 tm at 0.978 L (34.2225 tm at 0.975 L without the bed).
constexpr double NearEndArea = 4500, NearEndIx = 3e6;

struct NearEndCase {
    const char* what;
    double zeroAt;        // where the plain member's shear changes sign, a share of L
    double ko;            // t/m³; 0: no bed
    double pointLoad;     // t at 2.5 m, or 0
    double handMoment;    // the extreme as worked out by hand for the member, or 0
};

double EndMomentFor(double zeroAt, double q, double L) { return q * L * L * (zeroAt - 0.5); }

TEST(SpanMomentsNearTheEnds, PlainAndFoundationMembersWhereverTheShearChangesSign)
{
    const double L = 6, q = 2;
    const NearEndCase cases[] = {
        {"plain, 0.975 L", 0.975, 0, 0, 34.2225},
        {"plain, 0.99 L", 0.99, 0, 0, 0},
        {"plain, 0.02 L", 0.02, 0, 0, 34.5744},
        {"plain, 0.01 L", 0.01, 0, 0, 0},
        {"on Ko 10, 0.975 L", 0.975, 10, 0, 34.217},
        {"on Ko 10, 0.99 L", 0.99, 10, 0, 0},
        {"on Ko 10, 0.02 L", 0.02, 10, 0, 0},
        {"on Ko 10, 0.01 L", 0.01, 10, 0, 0},
        {"on Ko 10 with 5 t at 2.5 m, 0.99 L", 0.99, 10, 5, 0},
        {"on Ko 10 with 5 t at 2.5 m, 0.01 L", 0.01, 10, 5, 0},
        {"on Ko 1000, 0.99 L", 0.99, 1000, 0, 0},
        {"on Ko 1000, 0.01 L", 0.01, 1000, 0, 0},
    };
    for (const NearEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlaneFrameBuilder b;
        const int i = b.joint(0, 0, 2), j = b.joint(L, 0, 3);
        const int m = b.member(i, j, 0, 0, NearEndArea, NearEndIx, c.ko > 0 ? 1 : 0);
        b.s.SubgradeModulus = c.ko;
        b.memberLoad(m, 1, c.pointLoad != 0 ? b.loadType(0, q, {{c.pointLoad, 2.5}}) : b.loadType(0, q));
        // Counterclockwise joint moments: at J it sags the member, at I it hogs it.
        const double endMoment = EndMomentFor(c.zeroAt, q, L);
        const bool atJ = c.zeroAt > 0.5;
        b.jointLoad(atJ ? j : i, 1, endMoment, 0, 0);
        b.runOk();

        const double mI = atJ ? 0 : -endMoment, mJ = atJ ? endMoment : 0;
        std::vector<std::pair<double, double>> points;
        if (c.pointLoad != 0) points.emplace_back(c.pointLoad, 2.5);
        Extreme exact;
        if (c.ko > 0) {
            const BeamOnBed beam(L, b.EI(NearEndIx), c.ko, q, points, {true, mI}, {true, mJ});
            exact = ExtremeOnAFineGrid(beam, 0, L);
        } else {
            const test_support::PlainMomentLine plain{L, q, mI, mJ, points};
            exact = ExtremeOnAFineGrid(plain, 0, L);
            EXPECT_NEAR(exact.at, c.zeroAt * L, 1e-9);
        }
        const PlaneAnalysisElementRecord& e = b.element(1);
        if (!exact.found) {
            // The stiff bed takes enough of the load that the shear keeps its sign: no extreme in the span.
            EXPECT_GT(c.ko, 10);
            EXPECT_EQ(e.SpanMoment[1], 0);
            EXPECT_EQ(e.SpanMomentAt[1], 0);
            continue;
        }
        if (c.handMoment != 0) EXPECT_NEAR(exact.moment, c.handMoment, 5e-4);
        // On the soft bed the shear changes sign within L/32 of an end (inside the first or last of 32 even cells).
        if (c.ko <= 10 && c.pointLoad == 0) EXPECT_LT(std::min(exact.at, L - exact.at), L / 32);
        EXPECT_NEAR(e.SpanMoment[1], exact.moment, 2e-6 * std::fabs(exact.moment));
        EXPECT_NEAR(e.SpanMomentAt[1], exact.at, 1e-5 * L);
    }
}

// Foundation members of λL from 0.5 to 20 (and of λL 55 and 200): EI 1756 t·m² on a bed of 5000 t/m³, width
// 1 m (λ = 0.9185 1/m), L = λL/λ, pinned and on a roller under 2 t/m, 5 t at 0.4 L and a moment at J of
// ±0.45·q·l², l the shorter of L and 4/λ (the reach of an end's waves), or none: every span moment against
// the member's exact solution (none where its shear keeps its sign).
TEST(SpanMomentsNearTheEnds, FoundationMembersOfAnyLambdaL)
{
    const double q = 2, P = 5, Ko = 5000;
    for (const double xi : {0.5, 2.0, 5.0, 10.0, 15.0, 20.0, 55.0, 200.0})
        for (const double share : {0.45, -0.45, 0.0}) {
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            const double ix = 1756.0 * 1e8 / b.s.ElasticModulus, EI = b.EI(static_cast<float>(ix));
            const double lambda = std::pow(Ko / (4 * EI), 0.25), L = xi / lambda, a = 0.4 * L;
            const double reach = std::min(L, 4 / lambda), endMoment = share * q * reach * reach;
            SCOPED_TRACE(testing::Message() << "λL = " << xi << ", L = " << L << " m, moment at J " << endMoment);
            const int i = b.joint(0, 0, 2), j = b.joint(L, 0, 3);
            const int m = b.member(i, j, 0, 0, 2000, ix, 1);
            b.memberLoad(m, 1, b.loadType(0, q, {{P, a}}));
            b.jointLoad(j, 1, endMoment, 0, 0);
            b.runOk();
            // The member as stored: its length and the load's place in single precision.
            const double length = double(float(L)), at = double(float(a));
            const BeamOnBed beam(length, EI, Ko, q, {{P, at}}, {true, 0}, {true, double(float(endMoment))});
            const Extreme exact = ExtremeOnAFineGrid(beam, 0, length);
            const PlaneAnalysisElementRecord& e = b.element(1);
            if (!exact.found) {
                EXPECT_EQ(e.SpanMoment[1], 0);
                EXPECT_EQ(e.SpanMomentAt[1], 0);
                continue;
            }
            const double level = std::fabs(exact.moment) + std::fabs(endMoment) + q * L * L / 8 + P * L / 4;
            EXPECT_NEAR(e.SpanMoment[1], exact.moment, 2e-6 * level);
            EXPECT_NEAR(e.SpanMomentAt[1], exact.at, 1e-5 * L);
        }
}

// Foundation members of λL 20 to 200 held at both ends (a pin and a roller) under 2 t/m, with a sagging moment
// at one end that leaves the shear there at β·q/2λ, β = 0.1, so that it changes sign a few hundredths of a
// radian from that end, inside the first look along the element. Far from the other end the member is a
// semi-infinite beam held at its end: w = q/k + e^−t(c₁·cos t + c₂·sin t), t = λx, with w(0) = 0 (c₁ = −q/k)
// and M(0) = 2EIλ²·c₂ = (1 − β)·q/2λ² (c₂ = (1 − β)·q/k); its shear −2EIλ³e^−t((c₁ + c₂)·cos t + (c₂ − c₁)·sin t)
// is 0 at tan t = β/(2 − β), t = 0.05258, where M = q/2λ²·e^−t((1 − β)·cos t + sin t) = 0.9026·q/2λ².
TEST(SpanMomentsNearTheEnds, LongFoundationMembersWithTheExtremeInTheFirstLookFromAnEnd)
{
    const double q = 2, Ko = 5000, beta = 0.1;
    const double t = std::atan(beta / (2 - beta));
    const double handShare = std::exp(-t) * ((1 - beta) * std::cos(t) + std::sin(t));
    EXPECT_NEAR(t, 0.05258, 5e-6);
    EXPECT_NEAR(handShare, 0.90258, 5e-6);
    for (const double xi : {20.0, 24.5, 30.0, 50.9, 100.0, 200.0}) {
        for (const bool atJ : {false, true}) {
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            const double ix = 1756.0 * 1e8 / b.s.ElasticModulus, EI = b.EI(static_cast<float>(ix));
            const double lambda = std::pow(Ko / (4 * EI), 0.25), L = xi / lambda;
            const double sagging = (1 - beta) * q / (2 * lambda * lambda);
            SCOPED_TRACE(testing::Message() << "λL = " << xi << ", L = " << L << " m, moment at " << (atJ ? "J" : "I"));
            const int i = b.joint(0, 0, 2), j = b.joint(L, 0, 3);
            const int m = b.member(i, j, 0, 0, 2000, ix, 1);
            b.memberLoad(m, 1, b.loadType(0, q));
            // A sagging moment is clockwise at I and counterclockwise at J.
            b.jointLoad(atJ ? j : i, 1, atJ ? sagging : -sagging, 0, 0);
            b.runOk();
            const double length = double(float(L)), endMoment = double(float(sagging));
            const BeamOnBed beam(length, EI, Ko, q, {}, {true, atJ ? 0 : endMoment}, {true, atJ ? endMoment : 0});
            const Extreme exact = ExtremeOnAFineGrid(beam, 0, length);
            ASSERT_TRUE(exact.found);
            const double fromEnd = atJ ? length - exact.at : exact.at;
            EXPECT_NEAR(fromEnd, t / lambda, 1e-6 * L);
            EXPECT_NEAR(exact.moment, handShare * q / (2 * lambda * lambda), 1e-6 * q / (lambda * lambda));
            const PlaneAnalysisElementRecord& e = b.element(1);
            EXPECT_NEAR(e.SpanMoment[1], exact.moment, 2e-6 * (std::fabs(exact.moment) + q / (lambda * lambda)));
            EXPECT_NEAR(e.SpanMomentAt[1], exact.at, 1e-5 * L);
        }
    }
}

// A long foundation beam (bed 5000 t/m³, width 1 m, EI 1756 t·m², so λ = 0.9185 1/m) free at both ends and
// held along its line by a bar, 100 t at its middle joint and 0.01 t/m along it, in two elements of 20 m or of
// 60 m (λL 18.4 and 55). Under the load M = P/4λ; the shear first changes sign π/2λ = 1.71 m from it, where the
// long beam's moment is −P/4λ·e^(−π/2) = −5.658 tm: within L/32 of the middle joint, the extreme each element
// shows. Further waves are e^−π smaller each (0.244 tm at 5.13 m).
TEST(SpanMomentsNearTheEnds, LongFoundationBeamUnderAPointLoadAtItsMiddleJoint)
{
    const double P = 100, q = 0.01, Ko = 5000, pi = std::acos(-1.0);
    for (const double half : {20.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "elements of " << half << " m");
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        const double ix = 1756.0 * 1e8 / b.s.ElasticModulus;
        const int left = b.joint(0, 0), right = b.joint(2 * half, 0), middle = b.joint(half, 0);
        const int anchor = b.joint(2 * half + 1, 0, 2);
        const int beam = b.member(left, right, 0, 0, 100, ix, 1);
        b.member(right, anchor, 0, 0, 10, 0);
        b.memberLoad(beam, 1, b.loadType(0, q));
        b.jointLoad(middle, 1, 0, 0, P);  // down
        b.runOk();
        const double EI = b.EI(static_cast<float>(ix));
        const BeamOnBed exact(2 * half, EI, Ko, q, {{P, half}}, {false, 0}, {false, 0});
        const double lambda = exact.lambda();
        EXPECT_NEAR(lambda, 0.9185, 1e-4);
        EXPECT_NEAR(-P / (4 * lambda) * std::exp(-pi / 2), -5.658, 5e-4);
        for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
            const PlaneAnalysisElementRecord& element = b.element(e);
            if (element.Member != beam) continue;
            const bool first = element.JointI == left;
            SCOPED_TRACE(first ? "element left of the load" : "element right of the load");
            const double x0 = first ? 0 : half;
            const Extreme ex = ExtremeOnAFineGrid(exact, x0, x0 + half);
            ASSERT_TRUE(ex.found);
            EXPECT_NEAR(ex.moment, -P / (4 * lambda) * std::exp(-pi / 2), 1e-6);
            EXPECT_NEAR(ex.at, first ? half - pi / (2 * lambda) : pi / (2 * lambda), 1e-6);
            EXPECT_NEAR(element.SpanMoment[1], ex.moment, 2e-6 * P / (4 * lambda));
            EXPECT_NEAR(element.SpanMomentAt[1], ex.at, 1e-5 * half);
        }
    }
}

// The member results panel shows the loading's span moment and its place, and the report's member forces
// (through the combination's own line, here the loading alone) print it as max.MOM.
TEST(SpanMomentsNearTheEnds, ThePanelAndTheCombinationShowTheExtreme)
{
    const double L = 6, q = 2;
    PlaneFrameBuilder b;
    const int i = b.joint(0, 0, 2), j = b.joint(L, 0, 3);
    const int m = b.member(i, j, 0, 0, NearEndArea, NearEndIx, 1);
    b.s.SubgradeModulus = 10;
    b.memberLoad(m, 1, b.loadType(0, q));
    b.jointLoad(j, 1, 34.2, 0, 0);
    b.s.CombinationFactors[1][1] = 1;
    b.runOk();
    const BeamOnBed beam(L, b.EI(NearEndIx), 10, q, {}, {true, 0}, {true, 34.2});
    const Extreme exact = ExtremeOnAFineGrid(beam, 0, L);
    ASSERT_TRUE(exact.found);
    EXPECT_NEAR(exact.moment, 34.217, 5e-4);
    EXPECT_NEAR(exact.at / L, 0.978, 5e-4);

    const SpanMomentValue combined = CombinationSpanMoment(b.s, 1, 1);
    EXPECT_NEAR(combined.moment, exact.moment, 2e-6 * exact.moment);
    EXPECT_NEAR(combined.at, exact.at, 1e-5 * L);

    const MemberResultsLayout panel = LayOutMemberResults(b.s, 1);
    const int spanRow = b.s.LoadCaseCount + b.s.CombinationCount + 5 + 1;
    const PanelItem number = PanelNumber(exact.moment, 19, spanRow, 7, 2);
    char place[32];
    std::snprintf(place, sizeof place, "(%.2fm)", exact.at);
    bool shown = false, placed = false;
    for (const PanelItem& item : panel.items) {
        shown = shown || (item.text == number.text && item.x == number.x && item.y == number.y);
        placed = placed || item.text == place;
    }
    EXPECT_EQ(number.text, "34.22");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(placed) << place;
}

}  // namespace
}  // namespace kiv1
