// Element stiffness of plain and foundation beams, for every end-release case.

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/elements/bending_coefficients.h"
#include "planeframe/analysis/elements/element_stiffness.h"

namespace kiv1 {
namespace {

// The coefficients written straight from the closed form, in long double, as a second route.
BendingCoefficients DirectFoundationCoefficients(long double x)
{
    // Long double holds more digits through the cancellation in d below, so this route stays
    // accurate at small λL where the double-precision route under test must do its own care.
    const long double sh = std::sinh(x), ch = std::cosh(x), sn = std::sin(x), cs = std::cos(x);
    // The common denominator sinh² − sin² falls like 2x⁴/3 for small x and is zero at x = 0, which
    // is why the range test below starts at 0.05.
    const long double d = sh * sh - sn * sn;
    // Braced values fill the members in declaration order, which the comparisons below take as rn,
    // rf, cn, cf, tn, tf.
    return {static_cast<double>(2 * x * (sh * ch - sn * cs) / d), static_cast<double>(2 * x * (ch * sn - sh * cs) / d),
            static_cast<double>(2 * x * x * (sh * sh + sn * sn) / d), static_cast<double>(4 * x * x * sh * sn / d),
            static_cast<double>(4 * x * x * x * (sh * ch + sn * cs) / d),
            static_cast<double>(4 * x * x * x * (ch * sn + sh * cs) / d)};
}

// Each coefficient is compared relative to its own expected size, so one tolerance serves values
// from about 1 up to 4·800³.
void ExpectCoefficientsNear(const BendingCoefficients& a, const BendingCoefficients& b, double relative)
{
    EXPECT_NEAR(a.rn, b.rn, relative * std::fabs(b.rn));
    // Far terms shrink toward zero as λL grows, so a tiny absolute floor keeps the bound from
    // collapsing when the relative part underflows.
    EXPECT_NEAR(a.rf, b.rf, relative * std::fabs(b.rf) + 1e-300);
    EXPECT_NEAR(a.cn, b.cn, relative * std::fabs(b.cn));
    EXPECT_NEAR(a.cf, b.cf, relative * std::fabs(b.cf) + 1e-300);
    EXPECT_NEAR(a.tn, b.tn, relative * std::fabs(b.tn));
    EXPECT_NEAR(a.tf, b.tf, relative * std::fabs(b.tf) + 1e-300);
}

TEST(FoundationCoefficients, TendToThePlainBeamForShortBeams)
{
    // The foundation enters as k·L⁴/EI = 4(λL)⁴, so the deviation from the plain values scales
    // with (λL)⁴: 1e-8 at 0.01 and 1.6e-11 at 0.002, each under its tolerance.
    ExpectCoefficientsNear(FoundationBeamCoefficients(0.01), PlainBeamCoefficients(), 1e-7);
    ExpectCoefficientsNear(FoundationBeamCoefficients(0.002), PlainBeamCoefficients(), 1e-10);
    // Zero tolerance: at λL = 0 the result must equal the plain values exactly, since the closed
    // form divides by a vanishing d there.
    ExpectCoefficientsNear(FoundationBeamCoefficients(0), PlainBeamCoefficients(), 0);
}

TEST(FoundationCoefficients, MatchTheClosedFormAtLambdaLOfOne)
{
    const BendingCoefficients c = FoundationBeamCoefficients(1.0);
    // Against the plain 4, 2, 6, 6, 12, 12, at λL = 1 the near terms rise (4.038, 6.208, 13.48)
    // and the far terms fall (1.972, 5.877, 11.49).
    EXPECT_NEAR(c.rn, 4.038, 0.001);
    EXPECT_NEAR(c.rf, 1.972, 0.001);
    EXPECT_NEAR(c.cn, 6.208, 0.001);
    EXPECT_NEAR(c.cf, 5.877, 0.001);
    EXPECT_NEAR(c.tn, 13.48, 0.01);
    EXPECT_NEAR(c.tf, 11.49, 0.01);
}

TEST(FoundationCoefficients, AgreeWithTheDirectFormulaOverTheRange)
{
    // 0.999999 and 1.000001 bracket λL = 1, so the result must be continuous there to 1e-9.
    for (double x : {0.05, 0.3, 0.7, 0.999999, 1.0, 1.000001, 2.0, 5.0, 10.0, 30.0})
        ExpectCoefficientsNear(FoundationBeamCoefficients(x), DirectFoundationCoefficients(x), 1e-9);
}

TEST(FoundationCoefficients, NearTermsGrowAndFarTermsFallWithLambdaL)
{
    const BendingCoefficients a = FoundationBeamCoefficients(1), b = FoundationBeamCoefficients(2),
                              c = FoundationBeamCoefficients(5);
    EXPECT_LT(a.rn, b.rn);
    EXPECT_LT(b.rn, c.rn);
    EXPECT_LT(a.cn, b.cn);
    EXPECT_LT(b.cn, c.cn);
    EXPECT_LT(a.tn, b.tn);
    EXPECT_LT(b.tn, c.tn);
    EXPECT_GT(a.rf, b.rf);
    EXPECT_GT(b.rf, c.rf);
    EXPECT_GT(a.cf, b.cf);
    EXPECT_GT(b.cf, c.cf);
    EXPECT_GT(a.tf, b.tf);
    EXPECT_GT(b.tf, c.tf);
}

TEST(FoundationCoefficients, StayFiniteForVeryLongBeams)
{
    // sinh and cosh of 800 overflow a double (above about 709), so the closed form as written
    // would give inf/inf here.
    const BendingCoefficients c = FoundationBeamCoefficients(800);
    // Ends of a very long beam no longer feel each other; near terms are those of a half-infinite beam.
    EXPECT_NEAR(c.rn, 2 * 800.0, 1e-9 * 1600);
    EXPECT_NEAR(c.cn, 2 * 800.0 * 800.0, 1e-9 * 2 * 640000);
    EXPECT_NEAR(c.tn, 4 * 800.0 * 800.0 * 800.0, 1e-9 * 4 * 5.12e8);
    // Far terms carry a factor near e^{−800}, below the double range, so they must come out as a
    // tiny finite number rather than NaN.
    EXPECT_TRUE(std::isfinite(c.rf) && std::fabs(c.rf) < 1e-100);
    EXPECT_TRUE(std::isfinite(c.tf) && std::fabs(c.tf) < 1e-100);
}

constexpr double E = 2.1e7, I = 8.356e-5, A = 5.38e-3, L = 6;
const double EI = E * I, EA = E * A;

ElementSection PlainSection(double length = L)
{
    return {length, EI, EA, 0};
}

void ExpectMatrixNear(const Matrix3& m, const Matrix3& expected, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], expected[i][j], tolerance) << "(" << i + 1 << "," << j + 1 << ")";
}

TEST(ElementStiffness, HorizontalRigidElementInTheAnalysisFrame)
{
    // Direction cosines (1, 0): the axial stiffness lands on x (index 1) and bending on θ and y
    // (indices 0 and 2).
    const AnalysisBlocks b = ToAnalysisFrame(LocalElementStiffness(PlainSection(), ElementReleases::ForCase(0)), 1, 0);
    const double r4 = 4 * EI / L, r2 = 2 * EI / L, c6 = 6 * EI / (L * L), t12 = 12 * EI / (L * L * L), n = EA / L;
    // n ≈ 1.9e4 is the largest entry here (t12 ≈ 97), so a tolerance scaled by n bounds rounding
    // in every entry.
    const double tol = 1e-9 * n;
    ExpectMatrixNear(b.II, {{{r4, 0, -c6}, {0, n, 0}, {-c6, 0, t12}}}, tol);
    ExpectMatrixNear(b.IJ, {{{r2, 0, c6}, {0, -n, 0}, {-c6, 0, -t12}}}, tol);
    ExpectMatrixNear(b.JJ, {{{r4, 0, c6}, {0, n, 0}, {c6, 0, t12}}}, tol);
    // The lower-left block must be the transpose of the upper-right one for the full element
    // matrix to be symmetric.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(b.JI[i][j], b.IJ[j][i]);
}

TEST(ElementStiffness, VerticalElementCarriesItsAxialTermOnY)
{
    // Direction cosines (0, 1): axial stiffness moves to y and the transverse terms to x.
    const AnalysisBlocks b = ToAnalysisFrame(LocalElementStiffness(PlainSection(), ElementReleases::ForCase(0)), 0, 1);
    const double n = EA / L, t12 = 12 * EI / (L * L * L), c6 = 6 * EI / (L * L);
    EXPECT_NEAR(b.II[2][2], n, 1e-9 * n);
    EXPECT_NEAR(b.IJ[2][2], -n, 1e-9 * n);
    EXPECT_NEAR(b.II[1][1], t12, 1e-9 * n);
    // The sign of this coupling follows from the orientation, so only its magnitude is checked.
    EXPECT_NEAR(std::fabs(b.II[0][1]), c6, 1e-9 * n);
    EXPECT_NEAR(b.II[0][2], 0, 1e-9 * n);
}

// The element matrix over (θ, x, y) of both ends, in model joint order.
std::array<std::array<double, 6>, 6> FullMatrix(const AnalysisBlocks& b, bool swapped)
{
    std::array<std::array<double, 6>, 6> m{};
    const Matrix3* blocks[2][2] = {{&b.II, &b.IJ}, {&b.JI, &b.JJ}};
    for (int a = 0; a < 2; ++a)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const int ra = swapped ? 1 - a : a, rc = swapped ? 1 - c : c;
                    m[3 * ra + i][3 * rc + j] = (*blocks[a][c])[i][j];
                }
    return m;
}

TEST(ElementStiffness, ReversingTheElementGivesTheSameJointMatrix)
{
    const double c = 0.6, s = -0.8;
    // Only cases 0 and 5 release both ends alike; reversing an element of case 1 to 4 would move
    // its releases to the other joint.
    for (int releaseCase : {0, 5}) {
        const LocalMatrix k = LocalElementStiffness(PlainSection(5), ElementReleases::ForCase(releaseCase));
        const auto forward = FullMatrix(ToAnalysisFrame(k, c, s), false);
        const auto backward = FullMatrix(ToAnalysisFrame(k, -c, -s), true);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(forward[i][j], backward[i][j], 1e-6) << releaseCase;
    }
}

TEST(ElementStiffness, CondensedCasesMatchTheirClosedForms)
{
    const double Rn = 4 * EI / L, Rf = 2 * EI / L, Cn = 6 * EI / (L * L), Cf = Cn, Tn = 12 * EI / (L * L * L), Tf = Tn;
    // 1e-9 times Tn·L² = 12EI/L, the scale of the rotational terms.
    const double tol = 1e-9 * Tn * L * L;
    const LocalMatrix k1 = LocalElementStiffness(PlainSection(), ElementReleases::ForCase(1));
    // Condensing out θI: Tn − Cn²/Rn = 12EI/L³ − 9EI/L³ = 3EI/L³, the propped-cantilever value.
    EXPECT_NEAR(k1[TransverseI][TransverseI], Tn - Cn * Cn / Rn, tol);
    EXPECT_NEAR(k1[TransverseI][ThetaJ], Cf - Cn * Rf / Rn, tol);
    EXPECT_NEAR(k1[TransverseI][TransverseJ], Tf - Cn * Cf / Rn, tol);
    // 4EI/L − (2EI/L)²/(4EI/L) = 3EI/L.
    EXPECT_NEAR(k1[ThetaJ][ThetaJ], Rn - Rf * Rf / Rn, tol);
    EXPECT_NEAR(k1[ThetaJ][TransverseJ], Cn - Rf * Cf / Rn, tol);
    EXPECT_NEAR(k1[TransverseJ][TransverseJ], Tn - Cf * Cf / Rn, tol);
    EXPECT_EQ(k1[ThetaI][ThetaI], 0);
    EXPECT_EQ(k1[ThetaI][TransverseI], 0);

    const LocalMatrix k2 = LocalElementStiffness(PlainSection(), ElementReleases::ForCase(2));
    EXPECT_NEAR(k2[ThetaI][ThetaI], Rn - Rf * Rf / Rn, tol);
    EXPECT_NEAR(k2[ThetaI][TransverseJ], Cf - Cn * Rf / Rn, tol);
    EXPECT_NEAR(k2[TransverseJ][TransverseJ], Tn - Cn * Cn / Rn, tol);
    EXPECT_EQ(k2[ThetaJ][ThetaJ], 0);
}

TEST(ElementStiffness, PlainCantileverAndBarCasesKeepOnlyTheirAxialTermsExactly)
{
    for (int releaseCase : {3, 4, 5}) {
        const LocalMatrix k = LocalElementStiffness(PlainSection(), ElementReleases::ForCase(releaseCase));
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                // Both axial couplings are +EA/L because the local convention measures end J
                // opposite to end I (see the negated J terms in LocalDisplacements below).
                const bool axial = (i == AxialI || i == AxialJ) && (j == AxialI || j == AxialJ);
                if (axial)
                    EXPECT_DOUBLE_EQ(k[i][j], EA / L);
                else
                    EXPECT_EQ(k[i][j], 0) << "case " << releaseCase << " (" << i << "," << j << ")";
            }
    }
}

TEST(ElementStiffness, FoundationBeamKeepsBendingAtItsConnectedEnd)
{
    // λL = 2 with k = Ko·b; the same formulas as the rigid case with the foundation coefficients.
    const double lambda = 2 / L, k = 4 * EI * std::pow(lambda, 4);
    const ElementSection section{L, EI, EA, k};
    EXPECT_NEAR(section.xi(), 2, 1e-12);
    const BendingCoefficients c = FoundationBeamCoefficients(2);
    const double Rn = c.rn * EI / L, Rf = c.rf * EI / L, Cn = c.cn * EI / (L * L), Cf = c.cf * EI / (L * L);
    const double Tn = c.tn * EI / (L * L * L), Tf = c.tf * EI / (L * L * L);
    // Determinant of the 2×2 block of end I (θI, vI) that case 3 condenses out.
    const double delta = Rn * Tn - Cn * Cn;
    const LocalMatrix k3 = LocalElementStiffness(section, ElementReleases::ForCase(3));
    const double tol = 1e-8 * Tn * L * L;
    EXPECT_NEAR(k3[ThetaJ][ThetaJ], Rn - (Rf * Rf * Tn - 2 * Rf * Cf * Cn + Cf * Cf * Rn) / delta, tol);
    EXPECT_NEAR(k3[ThetaJ][TransverseJ], Cn - (Cf * Rf * Tn - Cf * Cf * Cn - Tf * Rf * Cn + Tf * Cf * Rn) / delta, tol);
    EXPECT_NEAR(k3[TransverseJ][TransverseJ], Tn - (Cf * Cf * Tn - 2 * Cf * Tf * Cn + Tf * Tf * Rn) / delta, tol);
    // A plain beam in case 3 keeps no bending stiffness at J; the foundation supplies it here.
    EXPECT_GT(k3[TransverseJ][TransverseJ], 0);
    EXPECT_EQ(k3[ThetaI][ThetaI], 0);
    EXPECT_EQ(k3[TransverseI][TransverseI], 0);

    // Hinged at both ends the beam still rests on its foundation: a settlement of the whole beam
    // (vI = 1, vJ = −1 in the local convention) is resisted, by about k·L in all.
    const LocalMatrix k5 = LocalElementStiffness(section, ElementReleases::ForCase(5));
    const double resisting = k5[TransverseI][TransverseI] - k5[TransverseI][TransverseJ];
    EXPECT_GT(resisting, 0.3 * k * L);
    EXPECT_LT(resisting, 0.7 * k * L);
}

TEST(ElementStiffness, AxialReleaseAtAFreeEndRemovesTheAxialTerms)
{
    // Case 4 frees bending at J; freeing J's axial too leaves a plain element with nothing to
    // resist any displacement.
    ElementReleases r = ElementReleases::ForCase(4);
    r.axialJ = true;
    const LocalMatrix k = LocalElementStiffness(PlainSection(), r);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(k[i][j], 0);
}

TEST(ElementStiffness, LocalDisplacementsInvertTheEndTransformation)
{
    // 0.28² + 0.96² = 1, a unit direction.
    const double c = 0.28, s = 0.96;
    // Each end is given as (θ, x, y).
    const LocalVector d = LocalDisplacements({0.1, 1, 2}, {0.2, 3, 4}, c, s);
    EXPECT_DOUBLE_EQ(d[AxialI], c * 1 + s * 2);
    EXPECT_DOUBLE_EQ(d[TransverseI], s * 1 - c * 2);
    // J's axial and transverse components carry the opposite sign to I's, while the rotation
    // passes through unchanged.
    EXPECT_DOUBLE_EQ(d[AxialJ], -(c * 3 + s * 4));
    EXPECT_DOUBLE_EQ(d[TransverseJ], -(s * 3 - c * 4));
    EXPECT_DOUBLE_EQ(d[ThetaJ], 0.2);
}

}  // namespace
}  // namespace kiv1
