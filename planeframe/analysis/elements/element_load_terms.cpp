#include "planeframe/analysis/elements/element_load_terms.h"

#include <cmath>

#include "planeframe/analysis/elements/bending_condensation.h"
#include "planeframe/analysis/elements/element_stiffness.h"

namespace kiv1 {
namespace {

using Matrix2 = std::array<std::array<double, 2>, 2>;
using Vector2 = std::array<double, 2>;

// Blocks of a beam of length ℓ with EI = 1 over (v, θ) at each end, v counted in the same
// direction at both ends.
struct BeamBlocks {
    Matrix2 k11, k12, k21, k22;
};

BeamBlocks PhysicalBeamBlocks(const BendingCoefficients& c, double l)
{
    const double l1 = 1 / l, l2 = l1 * l1, l3 = l2 * l1;
    BeamBlocks b;
    b.k11 = {{{c.tn * l3, c.cn * l2}, {c.cn * l2, c.rn * l1}}};
    b.k12 = {{{-c.tf * l3, c.cf * l2}, {-c.cf * l2, c.rf * l1}}};
    b.k21 = {{{-c.tf * l3, -c.cf * l2}, {c.cf * l2, c.rf * l1}}};
    b.k22 = {{{c.tn * l3, -c.cn * l2}, {-c.cn * l2, c.rn * l1}}};
    return b;
}

Vector2 Times(const Matrix2& m, const Vector2& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1], m[1][0] * v[0] + m[1][1] * v[1]};
}

BendingCoefficients CoefficientsOfPart(const ElementSection& section, double partLength)
{
    ElementSection part = section;
    part.length = partLength;
    return ElementBendingCoefficients(part);
}

}  // namespace

std::array<double, 4> HeldEndReactionsOfPointLoad(const ElementSection& section, double a, double p)
{
    const double L = section.length;
    if (a <= 1e-9 * L) return {0, p, 0, 0};
    if (a >= L * (1 - 1e-9)) return {0, 0, 0, -p};

    // The element split at the load into two parts of the same section; the joint between them
    // takes the load, and the reactions are what its displacements ask of the held ends.
    const BeamBlocks first = PhysicalBeamBlocks(CoefficientsOfPart(section, a), a);
    const BeamBlocks second = PhysicalBeamBlocks(CoefficientsOfPart(section, L - a), L - a);
    Matrix2 k{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) k[i][j] = first.k22[i][j] + second.k11[i][j];
    const double det = k[0][0] * k[1][1] - k[0][1] * k[1][0];
    const Vector2 load{-p, 0};
    const Vector2 d{(k[1][1] * load[0] - k[0][1] * load[1]) / det, (k[0][0] * load[1] - k[1][0] * load[0]) / det};
    const Vector2 atI = Times(first.k12, d);
    const Vector2 atJ = Times(second.k21, d);
    return {atI[1], atI[0], atJ[1], -atJ[0]};
}

LocalVector LocalFixedEndReactions(const ElementSection& section, const ElementReleases& releases,
                                   const LocalSpanLoads& loads)
{
    LocalVector f{};
    const double L = section.length;
    if (loads.empty() || !(L > 0)) return f;

    // Bending reactions with both ends held, (θI, vI, θJ, vJ).
    Vector4 bend{};
    if (loads.transverse != 0) {
        const double xi = section.xi();
        const UniformLoadFactors u = xi > 0 ? FoundationUniformLoadFactors(xi) : UniformLoadFactors{};
        const double w = loads.transverse;
        bend[BendThetaI] += u.moment * w * L * L;
        bend[BendVI] += u.shear * w * L;
        bend[BendThetaJ] -= u.moment * w * L * L;
        bend[BendVJ] -= u.shear * w * L;
    }
    for (const LocalPointLoad& p : loads.points) {
        if (p.transverse == 0) continue;
        const std::array<double, 4> r = HeldEndReactionsOfPointLoad(section, p.at, p.transverse);
        for (int i = 0; i < 4; ++i) bend[i] += r[i];
    }

    // Released unknowns pass their share on to the held ones.
    if (releases.rotationI || releases.transverseI || releases.rotationJ || releases.transverseJ) {
        SplitBendingMatrix k = DimensionlessBendingMatrix(ElementSplitCoefficients(section));
        Vector4 scaled{bend[0], bend[1] * L, bend[2], bend[3] * L};
        CondenseBending(k, {releases.rotationI, releases.transverseI, releases.rotationJ, releases.transverseJ}, {&scaled});
        bend = {scaled[0], scaled[1] / L, scaled[2], scaled[3] / L};
    }
    f[ThetaI] = bend[BendThetaI];
    f[TransverseI] = bend[BendVI];
    f[ThetaJ] = bend[BendThetaJ];
    f[TransverseJ] = bend[BendVJ];

    // Axial reactions of a bar held at both ends; a free end passes its share to the other.
    double axialI = -loads.axial * L / 2, axialJ = loads.axial * L / 2;
    for (const LocalPointLoad& p : loads.points) {
        if (p.axial == 0) continue;
        const double a = std::fmin(std::fmax(p.at, 0.0), L);
        axialI -= p.axial * (L - a) / L;
        axialJ += p.axial * a / L;
    }
    if (releases.axialI) {
        axialJ -= axialI;
        axialI = 0;
    } else if (releases.axialJ) {
        axialI -= axialJ;
        axialJ = 0;
    }
    f[AxialI] = axialI;
    f[AxialJ] = axialJ;
    return f;
}

}  // namespace kiv1
