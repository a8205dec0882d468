// Geometry of the deformed shape, the moment diagram and the load symbols, against closed forms and hand
// calculations.

#include "spaceframe/views/deformed_shape_geometry.h"
#include "spaceframe/views/load_symbol_geometry.h"
#include "spaceframe/views/moment_diagram_geometry.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::ViewModel;

// Angle of the direction a -> b, counter-clockwise with screen up positive.
double ScreenAngle(const CurvePoint& a, const CurvePoint& b) { return std::atan2(-(b.Y - a.Y), b.X - a.X); }

// Distance of p from the line through a and b.
double OffChord(const CurvePoint& a, const CurvePoint& b, const CurvePoint& p)
{
    return std::fabs((b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X)) / std::hypot(b.X - a.X, b.Y - a.Y);
}

TEST(DeformedShapeTest, InPlaneComponentsFollowTheSectionDirection)
{
    JointDisplacementRecord d;
    d.Values = {1, 2, 3, 4, 5, 6};
    const InPlaneDisplacement x = InPlaneOf(d, true), y = InPlaneOf(d, false);
    EXPECT_EQ(x.U, 1); EXPECT_EQ(x.V, 3); EXPECT_EQ(x.R, -5);
    EXPECT_EQ(y.U, 2); EXPECT_EQ(y.V, 3); EXPECT_EQ(y.R, 4);
}

TEST(DeformedShapeTest, ElementTurningRigidlyIsDrawnStraight)
{
    // 10 m at 40 pixels per metre, turned 0.01 rad about I: J rises 0.1 m, both ends turn 0.01 rad.
    const InPlaneDisplacement i{0, 0, 0.01}, j{0, 0.1, 0.01};
    for (const double factor : {1.0, 5.0, 20.0}) {
        const auto p = DeformedCurve(100, 300, 500, 300, i, j, factor, factor, 40);
        EXPECT_LE(OffChord(p[0], p[3], p[1]), 0.75) << factor;
        EXPECT_LE(OffChord(p[0], p[3], p[2]), 0.75) << factor;
        EXPECT_NEAR(p[3].Y, std::nearbyint(300 - factor * 0.1 * 40), 1e-9);
    }
}

TEST(DeformedShapeTest, CantileverTipSlopeIsPLSquaredOverTwoEIAtTheDrawingsScale)
{
    // P = 1 t, L = 10 m, EI = 1000 t·m²: tip deflection PL³/3EI = 1/3 m down, tip rotation PL²/2EI = 0.05
    // rad clockwise; the fixed root neither moves nor turns.
    const double deflection = 1.0 / 3, rotation = 0.05, factor = 2;
    const InPlaneDisplacement root{0, 0, 0}, tip{0, -deflection, -rotation};
    const auto p = DeformedCurve(100, 300, 500, 300, root, tip, factor, factor, 40);
    EXPECT_NEAR(p[3].Y, std::nearbyint(300 + factor * deflection * 40), 1e-9);
    // Drawn slopes: the root stays level, the tip falls at factor × PL²/2EI.
    EXPECT_NEAR(ScreenAngle(p[0], p[1]), 0, 0.015);
    EXPECT_NEAR(ScreenAngle(p[2], p[3]), -factor * rotation, 0.015);
}

TEST(DeformedShapeTest, SagIsTheRotationFactorTimesTheBend)
{
    // 10 m at 40 pixels per metre, ends turned 0.01 rad each way (a sag): the curve leaves its chord by
    // 3L/4 × θ × t(1 − t), 3Lθ/16 = 18.75 mm at mid-curve, drawn rotationFactor = 20 times: 15 pixels; the
    // translations' factor (here 1) does not scale it.
    const InPlaneDisplacement i{0, 0, -0.01}, j{0, 0, 0.01};
    const auto p = DeformedCurve(100, 300, 500, 300, i, j, 1, 20, 40);
    const double midY = (p[0].Y + 3 * p[1].Y + 3 * p[2].Y + p[3].Y) / 8;
    EXPECT_NEAR(midY, 300 + 15, 1e-9);
    EXPECT_EQ(p[1].X, 200);
    EXPECT_EQ(p[2].X, 400);
}

TEST(DeformedShapeTest, WithoutMagnificationTheCurveLiesOnItsElement)
{
    const auto p = DeformedCurve(0, 0, 400, 0, {0.1, 0.1, 0.5}, {0.2, 0.3, -0.5}, 0, 0, 40);
    EXPECT_EQ(p[1].X, 100); EXPECT_EQ(p[1].Y, 0);
    EXPECT_EQ(p[2].X, 300); EXPECT_EQ(p[2].Y, 0);
}

MemberForceRecord Forces(float mxi, float mxj, float myi, float myj, float xmac, float ymac, float xat = 0, float yat = 0)
{
    MemberForceRecord f;
    f[Mxi] = mxi, f[Mxj] = mxj, f[Myi] = myi, f[Myj] = myj, f[xMac] = xmac, f[yMac] = ymac;
    f[xMacx] = xat, f[yMacx] = yat;
    return f;
}

const auto kTwentyWide = [](const std::string&) { return 20; };

TEST(MomentDiagramGeometryTest, PositiveEndMomentsStandLeftAtIAndRightAtJ)
{
    // D = 0.01 m per t·m at 100 pixels per metre: 5 t·m is 5 pixels.
    const auto d = MomentDiagramGeometry(100, 200, 300, 200, Forces(5, 5, 0, 0, 0, 0), true, false, 0.01, 100, 8, kTwentyWide);
    EXPECT_NEAR(d.OrdinateI.X, 100, 0.01);
    EXPECT_NEAR(d.OrdinateI.Y, 195, 0.01);  // above a beam drawn left to right
    EXPECT_NEAR(d.OrdinateJ.Y, 205, 0.01);  // below
    EXPECT_TRUE(d.StraightLine);
    EXPECT_FALSE(d.LabelI.Shown);  // 5 pixels: no label
}

TEST(MomentDiagramGeometryTest, ColumnInASectionAlongYShowsMyWithTheSpanExtremeOfMy)
{
    // A column drawn upwards on the screen: steeper than 5 : 1.
    const MemberForceRecord f = Forces(1, 1, 2, 3, 7, 9, 1, 2);
    const auto alongY = MomentDiagramGeometry(100, 300, 100, 100, f, false, true, 0.01, 100, 8, kTwentyWide);
    EXPECT_EQ(alongY.MomentI, 2);
    EXPECT_EQ(alongY.MomentJ, 3);
    EXPECT_EQ(alongY.SpanMoment, 9);
    const auto alongX = MomentDiagramGeometry(100, 300, 100, 100, f, true, true, 0.01, 100, 8, kTwentyWide);
    EXPECT_EQ(alongX.MomentI, 1);
    EXPECT_EQ(alongX.SpanMoment, 7);
}

TEST(MomentDiagramGeometryTest, LabelsStandFivePixelsOffOrTheirWidthPlusFive)
{
    // 20 t·m at D 0.01 and 100 px/m: 20-pixel ordinates. Label size 8: lifted 1.3 × 8.
    auto d = MomentDiagramGeometry(100, 200, 300, 200, Forces(20, 20, 0, 0, 0, 0), true, false, 0.01, 100, 8, kTwentyWide);
    ASSERT_TRUE(d.LabelI.Shown && d.LabelJ.Shown);
    EXPECT_NEAR(d.LabelI.X, d.OrdinateI.X + 5, 1e-9);
    EXPECT_NEAR(d.LabelJ.X, d.OrdinateJ.X - 5, 1e-9);
    EXPECT_NEAR(d.LabelI.Y, d.OrdinateI.Y, 0.02);  // cos(90°) lift
    d = MomentDiagramGeometry(100, 200, 300, 200, Forces(-20, -20, 0, 0, 0, 0), true, false, 0.01, 100, 8, kTwentyWide);
    EXPECT_NEAR(d.LabelI.X, d.OrdinateI.X + 25, 1e-9);
    EXPECT_NEAR(d.LabelJ.X, d.OrdinateJ.X - 25, 1e-9);
    EXPECT_EQ(d.LabelI.Text, "-20.0");
}

TEST(MomentDiagramGeometryTest, SpanCurveAndSpanLabel)
{
    // Span extreme 30 t·m (30 pixels) at 1 m of a 2 m element (p = 0.5): control points at a quarter and
    // three quarters of the element, 30 pixels to its right (below).
    auto d = MomentDiagramGeometry(100, 200, 300, 200, Forces(0, 0, 0, 0, 30, 0, 1), true, true, 0.01, 100, 8, kTwentyWide);
    ASSERT_TRUE(d.Curve);
    EXPECT_EQ(d.Control1.X, 150); EXPECT_EQ(d.Control1.Y, 230);
    EXPECT_EQ(d.Control2.X, 250); EXPECT_EQ(d.Control2.Y, 230);
    EXPECT_TRUE(d.LabelSpan.Shown);
    EXPECT_EQ(d.LabelSpan.Text, "30.0");
    // A span-loaded element whose extreme is 0: tangent control points, no span label.
    d = MomentDiagramGeometry(100, 200, 300, 200, Forces(20, 20, 0, 0, 0, 0), true, true, 0.01, 100, 8, kTwentyWide);
    EXPECT_TRUE(d.Curve);
    EXPECT_FALSE(d.LabelSpan.Shown);
    EXPECT_EQ(d.Control1.X, 150); EXPECT_EQ(d.Control1.Y, 165);  // 180 + 0 - 15
    // Without a span load the extreme is never written and the line is straight.
    d = MomentDiagramGeometry(100, 200, 300, 200, Forces(20, 20, 0, 0, 30, 0, 1), true, false, 0.01, 100, 8, kTwentyWide);
    EXPECT_FALSE(d.Curve);
    EXPECT_FALSE(d.LabelSpan.Shown);
}

TEST(MomentDiagramGeometryTest, ElementOnOnePixelIsNotDrawn)
{
    const auto d = MomentDiagramGeometry(100, 200, 100, 200, Forces(20, 20, 0, 0, 0, 0), true, true, 0.01, 100, 8, kTwentyWide);
    EXPECT_FALSE(d.Drawn);
}

TEST(MomentDiagramGeometryTest, ValuesHaveOneOrTwoDecimals)
{
    EXPECT_EQ(DiagramValueText(12.5), "12.5");
    EXPECT_EQ(DiagramValueText(3), "3.0");
    EXPECT_EQ(DiagramValueText(1.234), "1.23");
    EXPECT_EQ(DiagramValueText(-0.456), "-0.46");
    EXPECT_EQ(DiagramValueText(0), "0.0");
}

class LoadSymbolTest : public ::testing::Test {
protected:
    MemberLoadRecord Load(int type, float q1, float q2, float a1, float a2, int direction = 2)
    {
        MemberLoadRecord l;
        l.Member = 1, l.LoadCase = 1, l.Direction = static_cast<std::uint8_t>(direction);
        l.LoadType = static_cast<std::uint8_t>(type), l.Q1 = q1, l.Q2 = q2, l.A1 = a1, l.A2 = a2;
        return l;
    }
    ViewModel m;
    ProgramState& s = *m.state;
};

TEST_F(LoadSymbolTest, LargestLoadOfTheViewIsLoadScaleMetresHigh)
{
    m.Member(m.Joint(0, 0, 0), m.Joint(6, 0, 0));
    m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 6);
    m.MemberLoad(1, 1, 2, 1, 4, 4, 0, 6);
    m.MemberLoad(1, 2, 2, 1, 50, 50, 0, 6);  // another case
    m.MemberLoad(1, 1, 1, 1, 70, 70, 0, 6);  // another direction
    const double k = LoadUnit(s, 10);  // 10 pixels per metre
    EXPECT_DOUBLE_EQ(k, 10.0 / 4);
    // Base on the member 5 pixels off it (no strip), heights 4 × k = 10 px = 1 m and 2 × k = 0.5 m.
    const auto big = MemberLoadGeometry(s.MemberLoadTable[2], 100, 200, 160, 200, 10, 0, k, 1);
    const auto small = MemberLoadGeometry(s.MemberLoadTable[1], 100, 200, 160, 200, 10, 0, k, 1);
    ASSERT_TRUE(big.Distributed && small.Distributed);
    EXPECT_DOUBLE_EQ(big.Trapezoid[0].Y - big.Trapezoid[3].Y, 10);
    EXPECT_DOUBLE_EQ(small.Trapezoid[0].Y - small.Trapezoid[3].Y, 5);
    EXPECT_DOUBLE_EQ(big.Trapezoid[0].Y, 190);  // yI - 2·off with off = 5
}

TEST_F(LoadSymbolTest, StretchBeyondTheMemberIsCutAtItsEnd)
{
    // A1 = 1, A2 = 1000 on a 6 m beam at 10 pixels per metre: from 1 m to 6 m.
    const auto sym = MemberLoadGeometry(Load(1, 1, 1, 1, 1000), 100, 200, 160, 200, 10, 0, 1, 1);
    EXPECT_DOUBLE_EQ(sym.Trapezoid[0].X, 110);
    EXPECT_DOUBLE_EQ(sym.Trapezoid[1].X, 160);
}

TEST_F(LoadSymbolTest, ProjectedLoadOnASlopeStartsAtItsPlanDistanceAndStandsVertical)
{
    // A 30° member drawn up to the right: 100 pixels along, 86.6 across, 50 up.
    const int xJ = 100 + 87, yJ = 200 - 50;
    const double length = std::hypot(87.0, 50.0), c = 87 / length;
    const auto sym = MemberLoadGeometry(Load(0, 3, 3, 2, 1), 100, 200, xJ, yJ, 10, 5, 1, 1);
    // a1 = 2 / cos 30°: 2 m in plan, 2.31 m along the member; off = 5 - 5 = 0.
    EXPECT_NEAR(sym.Trapezoid[0].X, 100 + 2 / c * 10 * c, 1e-9);
    EXPECT_NEAR(sym.Trapezoid[3].X, sym.Trapezoid[0].X, 1e-9);     // vertical ordinate
    EXPECT_NEAR(sym.Trapezoid[0].Y - sym.Trapezoid[3].Y, 3, 1e-9);  // q1 × k
}

TEST_F(LoadSymbolTest, ConcentratedLoadIsHeldAtTwoLoadUnits)
{
    // Section along Y: its loads are direction 1, the largest 2; the beam's point load of 10 is direction 2.
    s.SectionOrientation[0] = 2;
    m.Member(m.Joint(0, 0, 0), m.Joint(0, 6, 0));
    m.MemberLoad(1, 1, 1, 1, 2, 2, 0, 6);
    m.MemberLoad(1, 1, 2, 1, 10, 0, 3, 0);
    const double k = LoadUnit(s, 10);
    EXPECT_DOUBLE_EQ(k, 5);
    const auto sym = MemberLoadGeometry(s.MemberLoadTable[2], 100, 200, 160, 200, 10, 0, k, 1);
    ASSERT_FALSE(sym.Distributed);
    ASSERT_EQ(sym.Arrow.size(), 3u);
    const SymbolLine shaft = sym.Arrow[0];
    EXPECT_DOUBLE_EQ(std::hypot(shaft.B.X - shaft.A.X, shaft.B.Y - shaft.A.Y), 2 * k);
    // A positive load points at the member: the barbs start at the base.
    EXPECT_DOUBLE_EQ(sym.Arrow[1].A.X, shaft.A.X);
    EXPECT_DOUBLE_EQ(sym.Arrow[1].A.Y, shaft.A.Y);
}

TEST_F(LoadSymbolTest, MemberSeenEndOnDrawsNoLoad)
{
    EXPECT_FALSE(MemberLoadGeometry(Load(1, 1, 1, 0, 1), 100, 200, 100, 200, 10, 0, 1, 1).Drawn);
}

TEST(JointForceArrowTest, DownwardForceIsCappedAtTwoUnitsWithItsHeadAtTheJoint)
{
    const auto lines = JointForceArrow(0, 3, 100, 200, 20, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].A.X, 100, 1e-9);
    EXPECT_NEAR(lines[0].B.X, 100, 1e-9);
    EXPECT_NEAR(lines[0].B.Y, 160, 1e-9);  // 2 × 20 pixels above the joint
    EXPECT_NEAR(lines[1].A.Y, 200, 1e-9);  // barbs at the joint
    EXPECT_TRUE(JointForceArrow(0, 0, 100, 200, 20, 1).empty());  // a pure moment draws nothing
}

}  // namespace
}  // namespace kiv3d
