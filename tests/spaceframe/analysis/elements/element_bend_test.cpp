// An element's own deflection between its joints as the deformed-shape drawings bend it, against closed
// forms of its cubic Bézier curve: offset 3L/4 × (t(1 − t)² φI − t²(1 − t) φJ) from the chord, φ the end
// rotations less the chord's turn.

#include "spaceframe/analysis/elements/element_bend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

TEST(ElementBendTest, RigidMovesAndTurnsDoNotBend)
{
    // A 6 m element along X moved 10 mm along Y at I and 40 mm at J, its ends turned with the chord,
    // (0.04 − 0.01) / 6 = 0.005 rad about Z; twisted 0.2 rad about its own axis.
    const ElementBend b = BendOf({6, 0, 0}, {0, 0.01, 0}, {0, 0.04, 0}, {0.2, 0, 0.005}, {0.2, 0, 0.005});
    EXPECT_NEAR(LargestBendOffset(b), 0, 1e-15);
    EXPECT_DOUBLE_EQ(b.Length, 6);
    EXPECT_EQ(LargestBendOffset(BendOf({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0.1, 0}, {0, 0, 0})), 0);
}

TEST(ElementBendTest, LargestOffsetsOfTheCurveAgainstClosedForms)
{
    // L = 6 m, θ = 0.01 rad. Symmetric sag (φI = −θ, φJ = +θ): 3L/4 × θ × t(1 − t), largest at t = 1/2,
    // 3Lθ/16. One end turned (φI = θ, φJ = 0): 3L/4 × θ × t(1 − t)², largest at t = 1/3, Lθ/9. Antisymmetric
    // (φI = φJ = θ): 3L/4 × θ × t(1 − t)(1 − 2t), largest at t = (3 − √3)/6, Lθ√3/24.
    const double L = 6, theta = 0.01;
    struct Case {
        const char* what;
        double rI, rJ, expected;
    };
    const Case cases[] = {
        {"sag", -theta, theta, 3 * L * theta / 16},
        {"one end", theta, 0, L * theta / 9},
        {"antisymmetric", theta, theta, L * theta * std::sqrt(3.0) / 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the XZ plane, rotations about −Y turn counter-clockwise seen with X right and Z up.
        const ElementBend b = BendOf({L, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, -c.rI, 0}, {0, -c.rJ, 0});
        EXPECT_NEAR(LargestBendOffset(b), c.expected, 1e-12);
    }
    // The sag of the symmetric case hangs below the chord (−Z) at mid-curve.
    const ElementBend sag = BendOf({L, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, theta, 0}, {0, -theta, 0});
    EXPECT_NEAR(BendOffset(sag, 0.5)[2], -3 * L * theta / 16, 1e-15);
}

TEST(ElementBendTest, ChordTurnIsTakenOffTheEndRotations)
{
    // A 4 m element along X in the XY plane falls 20 mm at J: its chord turns 0.02 / 4 = 0.005 rad clockwise
    // about Z. I turns 0.01 rad clockwise and J 0.005: against the chord φI = −0.005, φJ = 0. Largest
    // offset L|φI|/9, as for an element with one end turned.
    const ElementBend b = BendOf({4, 0, 0}, {0, 0, 0}, {0, -0.02, 0}, {0, 0, -0.01}, {0, 0, -0.005});
    EXPECT_NEAR(LargestBendOffset(b), 4 * 0.005 / 9, 1e-12);
}

TEST(ElementBendTest, BendsInBothPlanesAddAsVectors)
{
    // Equal sags about Y and about Z on a 6 m element along X: the offset at t = 1/2 is √2 times either.
    const double L = 6, theta = 0.01;
    const ElementBend b = BendOf({L, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, theta, -theta}, {0, -theta, theta});
    EXPECT_NEAR(LargestBendOffset(b), std::sqrt(2.0) * 3 * L * theta / 16, 1e-12);
}

// A 6 m element along X whose I end falls δ = 30 mm with its J end held, both joints turned so that the
// element, were it rigidly joined, would leave its chord by φI = −0.02 rad and φJ = 0.005 rad (Y slopes in
// the XZ plane). With I hinged the element's end there carries no moment: φI = −φJ/2 (3EI/L against 4EI/L
// and 2EI/L), and the curve's offset at t = 1/2 is 3L/32 × (φI − φJ). A bar (3, 4, 5) stays on its chord;
// an unknown type bends as a held element, as the analysis takes it.
TEST(ElementBendTest, HingedEndTurnsOnItsOwnAndABarStaysStraight)
{
    const double L = 6, phiI = -0.02, phiJ = 0.005, chord = 0.03 / L;
    // The chord rises towards J (I fell): it turns chord rad about −Y. Joint rotations about Y are minus the
    // slopes in the XZ plane.
    const ElementBend rigid =
        BendOf({L, 0, 0}, {0, 0, -0.03}, {0, 0, 0}, {0, -(phiI + chord), 0}, {0, -(phiJ + chord), 0});
    const auto midOffsetZ = [&](int type) { return BendOffset(WithReleasedEnds(rigid, type), 0.5)[2]; };
    struct Case {
        int type;
        double expected;
    };
    const Case cases[] = {
        {0, 3 * L / 32 * (phiI - phiJ)},
        {1, 3 * L / 32 * (-phiJ / 2 - phiJ)},
        {2, 3 * L / 32 * (phiI + phiI / 2)},
        {3, 0},
        {4, 0},
        {5, 0},
        {9, 3 * L / 32 * (phiI - phiJ)},
    };
    for (const Case& c : cases) EXPECT_NEAR(midOffsetZ(c.type), c.expected, 1e-12) << "type " << c.type;
    // The slope at the hinge is minus half the other end's, in both planes at once.
    const ElementBend both =
        WithReleasedEnds(BendOf({L, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0.01, 0.02}, {0, -0.004, 0.006}), 2);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(both.SlopeJ[k], -both.SlopeI[k] / 2, 1e-15) << k;
}

// A sloping, skew element bends as the same element along X does, turned with it: the cantilever with its
// tip fallen δ and turned 1.5δ/L, turned so that its axis runs (2, 3, 6)/7 (a rotation taking X to that
// direction), has the same largest offset and the same offset vector, turned, at every point. Against the
// chord the root's slope is δ/L and the tip's −δ/2L: the offset 3δ/4 × t(1 − t)(1 − t/2) is largest at
// t = 1 − 1/√3, 3δ/4 × 0.19245.
TEST(ElementBendTest, ASkewSlopingElementBendsAsItsTurnedTwin)
{
    const double L = 7, delta = 0.03;
    const ElementBend flat = BendOf({L, 0, 0}, {0, 0, 0}, {0, 0, -delta}, {0, 0, 0}, {0, 1.5 * delta / L, 0});
    // Orthonormal columns: x' = (2, 3, 6)/7, y' = (3, −6, 2)/7, z' = (6, 2, −3)/7 (right-handed: x' × y' = z').
    const double R[3][3] = {{2 / 7.0, 3 / 7.0, 6 / 7.0}, {3 / 7.0, -6 / 7.0, 2 / 7.0}, {6 / 7.0, 2 / 7.0, -3 / 7.0}};
    const auto turn = [&](const Vector3& v) {
        Vector3 w{};
        for (int r = 0; r < 3; ++r) w[r] = R[r][0] * v[0] + R[r][1] * v[1] + R[r][2] * v[2];
        return w;
    };
    ASSERT_NEAR(Cross(turn({1, 0, 0}), turn({0, 1, 0}))[2], turn({0, 0, 1})[2], 1e-15);
    const ElementBend skew = BendOf(turn({L, 0, 0}), {0, 0, 0}, turn({0, 0, -delta}), {0, 0, 0},
                                    turn({0, 1.5 * delta / L, 0}));
    EXPECT_NEAR(LargestBendOffset(skew), LargestBendOffset(flat), 1e-14);
    EXPECT_NEAR(LargestBendOffset(flat), 0.75 * delta * 0.19245, 1e-5 * delta);
    for (const double s : {0.25, 0.5, 0.75}) {
        const Vector3 a = turn(BendOffset(flat, s)), b = BendOffset(skew, s);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-14) << s << " " << k;
    }
}

}  // namespace
}  // namespace kiv3d
