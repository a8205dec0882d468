/*
 * Builds an element's 6 × 6 local stiffness, three unknowns per end with I's first, by condensing
 * the released bending unknowns in dimensionless form before scaling to physical units, then
 * adding the axial bar terms. The split variant scales the plain and bed parts separately and puts
 * the axial terms in the plain one. The end transformations then carry the matrix, load terms and
 * displacements between the local and analysis frames; each end's T is symmetric and its own
 * inverse, so Tᵀ and T⁻¹ coincide.
 */
#include "planeframe/analysis/elements/element_stiffness.h"

#include "planeframe/analysis/elements/bending_condensation.h"

namespace kiv1 {
namespace {

// Local unknown of each of the four bending unknowns.
constexpr int BendingToLocal[4] = {ThetaI, TransverseI, ThetaJ, TransverseJ};

}  // namespace

SplitBendingCoefficients ElementSplitCoefficients(const ElementSection& section)
{
    const double xi = section.xi();
    // A section whose xi() is 0 or less takes the default-constructed coefficients.
    return xi > 0 ? FoundationBeamSplitCoefficients(xi) : SplitBendingCoefficients{};
}

BendingCoefficients ElementBendingCoefficients(const ElementSection& section)
{
    return ElementSplitCoefficients(section).whole();
}

namespace {

// The bending matrix b (dimensionless) into the local unknowns: EI/L times 1/L for each transverse index.
void PutBending(const Matrix4& b, const ElementSection& section, LocalMatrix& k)
{
    const double L = section.length;
    const double scale = section.EI / L;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double v = b[i][j] * scale;
            // A coefficient b on two transverse indices becomes b·EI/L³, on one b·EI/L², on none
            // b·EI/L.
            if (i == BendVI || i == BendVJ) v /= L;
            if (j == BendVI || j == BendVJ) v /= L;
            k[BendingToLocal[i]][BendingToLocal[j]] = v;
        }
}

// Axial: N at both ends and between them (the translations of J count opposite to those of I).
void PutAxial(const ElementSection& section, const ElementReleases& releases, LocalMatrix& k)
{
    // With either end released the axial entries stay as the caller's zero-initialised matrix has
    // them.
    if (!releases.axialI && !releases.axialJ) {
        const double n = section.EA / section.length;
        k[AxialI][AxialI] = k[AxialJ][AxialJ] = n;
        k[AxialI][AxialJ] = k[AxialJ][AxialI] = n;
    }
}

SplitBendingMatrix CondensedBending(const ElementSection& section, const ElementReleases& releases)
{
    // Bending, condensed in dimensionless form with the bed's share apart.
    SplitBendingMatrix split = DimensionlessBendingMatrix(ElementSplitCoefficients(section));
    // Condensation runs on the unscaled split matrix, so the exact zeros and the separate bed
    // share kept by bending_condensation.h survive; PutBending scales only afterwards.
    CondenseBending(split, {releases.rotationI, releases.transverseI, releases.rotationJ, releases.transverseJ});
    return split;
}

}  // namespace

LocalMatrix LocalElementStiffness(const ElementSection& section, const ElementReleases& releases)
{
    LocalMatrix k{};
    // whole() adds the two parts only after condensation.
    if (section.EI > 0)
        PutBending(CondensedBending(section, releases).whole(), section, k);
    PutAxial(section, releases, k);
    return k;
}

SplitLocalMatrix LocalElementStiffnessParts(const ElementSection& section, const ElementReleases& releases)
{
    SplitLocalMatrix k;
    if (section.EI > 0) {
        const SplitBendingMatrix split = CondensedBending(section, releases);
        PutBending(split.plain, section, k.plain);
        // Both parts get the same scaling, so plain plus bed matches LocalElementStiffness entry
        // for entry, up to the rounding of the sum.
        PutBending(split.bed, section, k.bed);
    }
    PutAxial(section, releases, k.plain);
    return k;
}

Matrix3 EndTransformation(bool endJ, double c, double s)
{
    // End I: u = c·δx + s·δy and v = s·δx − c·δy; end J negates both, so local translations at J
    // count opposite to those at I.
    if (!endJ) return {{{1, 0, 0}, {0, c, s}, {0, s, -c}}};
    return {{{1, 0, 0}, {0, -c, -s}, {0, -s, c}}};
}

AnalysisBlocks ToAnalysisFrame(const LocalMatrix& k, double c, double s)
{
    const Matrix3 t[2] = {EndTransformation(false, c, s), EndTransformation(true, c, s)};
    Matrix3 blocks[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            // k_ab · T_b
            Matrix3 kt{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double sum = 0;
                    // Local index 3·a + i is unknown i (θ, u, v) of end a.
                    for (int m = 0; m < 3; ++m) sum += k[3 * a + i][3 * b + m] * t[b][m][j];
                    kt[i][j] = sum;
                }
            // T_aᵀ · (k_ab · T_b)
            Matrix3& out = blocks[a][b];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double sum = 0;
                    for (int m = 0; m < 3; ++m) sum += t[a][m][i] * kt[m][j];
                    out[i][j] = sum;
                }
        }
    return {blocks[0][0], blocks[0][1], blocks[1][0], blocks[1][1]};
}

void LoadTermsToAnalysisFrame(const LocalVector& f, double c, double s, Vector3& endI, Vector3& endJ)
{
    for (int e = 0; e < 2; ++e) {
        const Matrix3 t = EndTransformation(e == 1, c, s);
        Vector3& out = e == 0 ? endI : endJ;
        for (int i = 0; i < 3; ++i) {
            double sum = 0;
            // t[m][i] reads T transposed, giving F_A = T_Aᵀ · f_A.
            for (int m = 0; m < 3; ++m) sum += t[m][i] * f[3 * e + m];
            out[i] = sum;
        }
    }
}

LocalVector LocalDisplacements(const Vector3& endI, const Vector3& endJ, double c, double s)
{
    LocalVector d{};
    for (int e = 0; e < 2; ++e) {
        const Matrix3 t = EndTransformation(e == 1, c, s);
        const Vector3& in = e == 0 ? endI : endJ;
        // Rows of T applied directly: d_A = T_A · D_A.
        for (int i = 0; i < 3; ++i) d[3 * e + i] = t[i][0] * in[0] + t[i][1] * in[1] + t[i][2] * in[2];
    }
    return d;
}

}  // namespace kiv1
