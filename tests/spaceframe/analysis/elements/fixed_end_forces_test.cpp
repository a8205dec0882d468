// Fixed-end moments and shears of member-load pieces, checked against the influence lines of the held or
// propped span integrated numerically, and the way a member load is cut down to one element.

#include "spaceframe/analysis/elements/fixed_end_forces.h"
#include "spaceframe/analysis/elements/load_on_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kiv3d {
namespace {

// Moments and shears of a load q(x) on [a, a + c] of a span L, by the influence lines of a unit point load
// at x: held both ends MI = x(L-x)²/L², MJ = x²(L-x)/L²; end I hinged MJ = x(L²-x²)/(2L²); end J hinged
// MI = (L-x)(L² - (L-x)²)/(2L²); shears from statics.
FixedEndTerms integrate(int endCode, double L, double a, double c, const std::function<double(double)>& q)
{
    FixedEndTerms t;
    const int steps = 20000;
    const double h = c / steps;
    for (int k = 0; k < steps; ++k) {
        const double x = a + (k + 0.5) * h;
        const double w = q(x) * h;
        const double b = L - x;
        double mi = 0, mj = 0;
        if (endCode == 0) {
            mi = x * b * b / (L * L);
            mj = x * x * b / (L * L);
        } else if (endCode == 1) {
            mj = x * (L * L - x * x) / (2 * L * L);
        } else if (endCode == 2) {
            mi = b * (L * L - b * b) / (2 * L * L);
        }
        t.MomentI += w * mi;
        t.MomentJ += w * mj;
        t.ShearI += w * (b / L + (mi - mj) / L);
        t.ShearJ += w * (x / L - (mi - mj) / L);
    }
    return t;
}

struct PieceCase {
    int endCode;
    double a, c, qI, qJ;
};

class HeldAndProppedPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(HeldAndProppedPieces, MatchTheIntegratedInfluenceLines)
{
    const PieceCase p = GetParam();
    const double L = 6;
    const FixedEndTerms formula = PieceFixedEndForces(p.endCode, L, p.a, p.c, p.qI, p.qJ);
    const FixedEndTerms exact =
        integrate(p.endCode, L, p.a, p.c, [&](double x) { return p.qI + (p.qJ - p.qI) * (x - p.a) / p.c; });
    const double scale = (std::fabs(p.qI) + std::fabs(p.qJ)) * L * L;
    EXPECT_NEAR(formula.MomentI, exact.MomentI, 1e-7 * scale);
    EXPECT_NEAR(formula.MomentJ, exact.MomentJ, 1e-7 * scale);
    EXPECT_NEAR(formula.ShearI, exact.ShearI, 1e-7 * scale);
    EXPECT_NEAR(formula.ShearJ, exact.ShearJ, 1e-7 * scale);
}

INSTANTIATE_TEST_SUITE_P(Trapezoids, HeldAndProppedPieces,
                         ::testing::Values(PieceCase{0, 0, 6, 2, 2}, PieceCase{0, 1, 3, 2, 5}, PieceCase{0, 2.5, 2, -1, 3},
                                           PieceCase{0, 0, 4, 0, 3}, PieceCase{1, 0, 6, 2, 2}, PieceCase{1, 1.5, 3, 4, 1},
                                           PieceCase{1, 0.5, 5.5, 0, 2}, PieceCase{2, 0, 6, 2, 2},
                                           PieceCase{2, 2, 3, 1, 4}, PieceCase{2, 0, 2, 3, 0}));

TEST(FixedEndForces, WholeSpanLoadsGiveTheTextbookValues)
{
    const double w = 3, L = 5;
    const FixedEndTerms uniform = PieceFixedEndForces(0, L, 0, L, w, w);
    EXPECT_NEAR(uniform.MomentI, w * L * L / 12, 1e-12);
    EXPECT_NEAR(uniform.MomentJ, w * L * L / 12, 1e-12);
    EXPECT_NEAR(PieceFixedEndForces(1, L, 0, L, w, w).MomentJ, w * L * L / 8, 1e-12);
    EXPECT_NEAR(PieceFixedEndForces(2, L, 0, L, w, w).MomentI, w * L * L / 8, 1e-12);
    // A triangle rising toward J: wL²/30 and wL²/20, shears 3wL/20 and 7wL/20; the other way round swaps.
    const FixedEndTerms rising = PieceFixedEndForces(0, L, 0, L, 0, w);
    EXPECT_NEAR(rising.MomentI, w * L * L / 30, 1e-12);
    EXPECT_NEAR(rising.MomentJ, w * L * L / 20, 1e-12);
    EXPECT_NEAR(rising.ShearI, 3 * w * L / 20, 1e-12);
    EXPECT_NEAR(rising.ShearJ, 7 * w * L / 20, 1e-12);
    const FixedEndTerms falling = PieceFixedEndForces(0, L, 0, L, w, 0);
    EXPECT_NEAR(falling.MomentI, w * L * L / 20, 1e-12);
    EXPECT_NEAR(falling.ShearJ, 3 * w * L / 20, 1e-12);
}

TEST(FixedEndForces, PointLoads)
{
    const double P = 4, L = 8;
    const FixedEndTerms middle = PieceFixedEndForces(0, L, L / 2, 0, P, 0);
    EXPECT_NEAR(middle.MomentI, P * L / 8, 1e-12);
    EXPECT_NEAR(middle.MomentJ, P * L / 8, 1e-12);
    EXPECT_NEAR(middle.ShearI, P / 2, 1e-12);
    // End J free: the load hangs from end I; end I free: from end J.
    const FixedEndTerms fromI = PieceFixedEndForces(4, L, 3, 0, P, 0);
    EXPECT_DOUBLE_EQ(fromI.MomentI, P * 3);
    EXPECT_DOUBLE_EQ(fromI.ShearI, P);
    EXPECT_EQ(fromI.MomentJ, 0);
    EXPECT_EQ(fromI.ShearJ, 0);
    const FixedEndTerms fromJ = PieceFixedEndForces(3, L, 3, 0, P, 0);
    EXPECT_DOUBLE_EQ(fromJ.MomentJ, P * 5);
    EXPECT_DOUBLE_EQ(fromJ.ShearJ, P);
    EXPECT_EQ(fromJ.ShearI, 0);
    // Both ends hinged: shares P·b/L and P·a/L.
    const FixedEndTerms simple = PieceFixedEndForces(5, L, 2, 0, P, 0);
    EXPECT_DOUBLE_EQ(simple.ShearI, P * 6 / L);
    EXPECT_DOUBLE_EQ(simple.ShearJ, P * 2 / L);
    EXPECT_EQ(simple.MomentI, 0);
}

TEST(FixedEndForces, HangingAndSimplySupportedTrapezoids)
{
    // A trapezoid 2 → 5 t/m over [1, 4] of a 6 m span: resultant 10.5 t.
    const double L = 6, a = 1, c = 3, qI = 2, qJ = 5;
    const double W = (qI + qJ) * c / 2;
    const double centroid = a + c * (qI + 2 * qJ) / (3 * (qI + qJ));  // from end I
    const FixedEndTerms fromI = PieceFixedEndForces(4, L, a, c, qI, qJ);
    EXPECT_NEAR(fromI.ShearI, W, 1e-12);
    EXPECT_NEAR(fromI.MomentI, W * centroid, 1e-12);
    const FixedEndTerms fromJ = PieceFixedEndForces(3, L, a, c, qI, qJ);
    EXPECT_NEAR(fromJ.MomentJ, W * (L - centroid), 1e-12);
    const FixedEndTerms simple = PieceFixedEndForces(5, L, a, c, qI, qJ);
    EXPECT_NEAR(simple.ShearI, W * (L - centroid) / L, 1e-12);
    EXPECT_NEAR(simple.ShearJ, W * centroid / L, 1e-12);
}

TEST(FixedEndForces, LoadsPerMetreOfPlanTakeTheirMomentsAlongTheMember)
{
    // Span 4 m in plan, 5 m along the member: the plan moments grow by 5/4; shears stay.
    FixedEndWork work;
    AddFixedEndForces(work, 1, 5, 4, 0, true, 0, 4, 2, 2);
    EXPECT_NEAR(work.MomentI[1], 2 * 16 / 12.0 * 5 / 4, 1e-5);
    EXPECT_NEAR(work.ShearI[1], 4, 1e-6);
    FixedEndWork nothing;
    AddFixedEndForces(nothing, 2, 0, 0, 0, false, 0, 1, 1, 1);
    EXPECT_EQ(nothing.MomentI[2], 0);
}

TEST(MemberLoadPiece, CutsLoadsToTheElement)
{
    // Member 6 m split at 2 m; a trapezoid from 1 m over 4 m (2 → 6 t/m).
    const MemberLoadPiece first = PlaceMemberLoad(1, 4, 2, 6, 6, 0, 2, false, 1e-3);
    EXPECT_EQ(first.Kind, PieceKind::Span);
    EXPECT_DOUBLE_EQ(first.Start, 1);
    EXPECT_DOUBLE_EQ(first.Extent, 1);
    EXPECT_DOUBLE_EQ(first.QI, 2);
    EXPECT_DOUBLE_EQ(first.QJ, 3);  // the intensity at 2 m
    const MemberLoadPiece second = PlaceMemberLoad(1, 4, 2, 6, 6, 2, 4, true, 1e-3);
    EXPECT_DOUBLE_EQ(second.Start, 0);
    EXPECT_DOUBLE_EQ(second.Extent, 3);
    EXPECT_DOUBLE_EQ(second.QI, 3);
    EXPECT_DOUBLE_EQ(second.QJ, 6);
    // 1000 stands for the rest of the member.
    const MemberLoadPiece whole = PlaceMemberLoad(0, 1000, 1, 1, 6, 2, 4, true, 1e-3);
    EXPECT_DOUBLE_EQ(whole.Extent, 4);
    // A load that starts beyond the member changes nothing; a negative extent neither.
    EXPECT_EQ(PlaceMemberLoad(7, 1, 1, 1, 6, 2, 4, true, 1e-3).Kind, PieceKind::None);
    EXPECT_EQ(PlaceMemberLoad(1, -1, 1, 1, 6, 0, 2, false, 1e-3).Kind, PieceKind::None);
}

TEST(MemberLoadPiece, PointLoadsOnJointsAndLoadsTouchingAnElementEnd)
{
    // A point load at a joint on the member goes to exactly one element, as standing on that joint.
    EXPECT_EQ(PlaceMemberLoad(2, 0, 5, 0, 6, 0, 2, false, 1e-3).Kind, PieceKind::None);
    EXPECT_EQ(PlaceMemberLoad(2, 0, 5, 0, 6, 2, 4, true, 1e-3).Kind, PieceKind::AtStartJoint);
    EXPECT_EQ(PlaceMemberLoad(0, 0, 5, 0, 6, 0, 2, false, 1e-3).Kind, PieceKind::AtStartJoint);
    EXPECT_EQ(PlaceMemberLoad(6, 0, 5, 0, 6, 2, 4, true, 1e-3).Kind, PieceKind::AtEndJoint);
    const MemberLoadPiece inside = PlaceMemberLoad(3, 0, 5, 0, 6, 2, 4, true, 1e-3);
    EXPECT_EQ(inside.Kind, PieceKind::Span);
    EXPECT_DOUBLE_EQ(inside.Start, 1);
    EXPECT_DOUBLE_EQ(inside.QI, 5);
    // A distributed load ending exactly where the element starts does not reach it.
    EXPECT_EQ(PlaceMemberLoad(0, 2, 3, 3, 6, 2, 4, true, 1e-3).Kind, PieceKind::None);
    // A load starting at the member's end (its extent cut to 0) is no point load.
    EXPECT_EQ(PlaceMemberLoad(6, 1000, 3, 3, 6, 2, 4, true, 1e-3).Kind, PieceKind::None);
    // Within the typing precision (1 mm) beyond the member's ends a point load stands on the end joint; further
    // out it reaches no element.
    EXPECT_EQ(PlaceMemberLoad(6.0009, 0, 5, 0, 6, 2, 4, true, 1e-3).Kind, PieceKind::AtEndJoint);
    EXPECT_EQ(PlaceMemberLoad(6.0011, 0, 5, 0, 6, 2, 4, true, 1e-3).Kind, PieceKind::None);
    EXPECT_EQ(PlaceMemberLoad(-0.0009, 0, 5, 0, 6, 0, 2, false, 1e-3).Kind, PieceKind::AtStartJoint);
    EXPECT_EQ(PlaceMemberLoad(-0.0011, 0, 5, 0, 6, 0, 2, false, 1e-3).Kind, PieceKind::None);
}

}  // namespace
}  // namespace kiv3d
