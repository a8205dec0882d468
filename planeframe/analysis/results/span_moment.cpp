#include "planeframe/analysis/results/span_moment.h"

#include <algorithm>
#include <cmath>

#include "planeframe/analysis/elements/bending_condensation.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "platform/mechanics/sampled_moment_line.h"

namespace kiv1 {

std::vector<platform::mechanics::SpanLoad> SpanLoadsAcross(const LocalSpanLoads& loads, double length)
{
    std::vector<platform::mechanics::SpanLoad> line;
    if (loads.transverse != 0) line.push_back({0, length, -loads.transverse, -loads.transverse});
    for (const LocalPointLoad& p : loads.points)
        if (p.transverse != 0) line.push_back({p.at, 0, -p.transverse, -p.transverse});
    return line;
}

SpanMomentValue PlainElementSpanMoment(double length, const LocalSpanLoads& loads, double momentI, double momentJ)
{
    const std::vector<platform::mechanics::SpanLoad> line = SpanLoadsAcross(loads, length);
    const platform::mechanics::SpanExtreme extreme = platform::mechanics::MomentLineExtreme(length, momentI, momentJ, line);
    return {extreme.Value, extreme.Place};
}

SectionForces FoundationSectionForces(const ElementSection& section, const LocalSpanLoads& loads,
                                      const std::array<double, 4>& d, double x)
{
    // Split at x into two parts of the same section; the point between them is found from the
    // balance of the two parts, and the moment and shear at x are the end forces of the first part.
    ElementSection first = section, second = section;
    first.length = x;
    second.length = section.length - x;
    LocalSpanLoads firstLoads, secondLoads;
    firstLoads.transverse = secondLoads.transverse = loads.transverse;
    for (const LocalPointLoad& p : loads.points) {
        if (p.transverse == 0) continue;
        if (p.at < x)
            firstLoads.points.push_back({p.at, p.transverse, 0});
        else
            secondLoads.points.push_back({p.at - x, p.transverse, 0});
    }
    const ElementReleases held;
    const LocalMatrix ka = LocalElementStiffness(first, held), kb = LocalElementStiffness(second, held);
    const LocalVector fa = LocalFixedEndReactions(first, held, firstLoads);
    const LocalVector fb = LocalFixedEndReactions(second, held, secondLoads);
    const double thetaI = d[0], vI = d[1], thetaJ = d[2], vJ = d[3];

    // Unknowns: rotation θ and displacement w (along v of the first part's end J) of the point at x.
    // The second part sees them as θ and −w at its end I.
    // Moment balance: MA + MB = 0; force balance: TA − TB = 0 (opposite v conventions).
    const double a11 = ka[ThetaJ][ThetaJ] + kb[ThetaI][ThetaI];
    const double a12 = ka[ThetaJ][TransverseJ] - kb[ThetaI][TransverseI];
    const double a21 = ka[TransverseJ][ThetaJ] - kb[TransverseI][ThetaI];
    const double a22 = ka[TransverseJ][TransverseJ] + kb[TransverseI][TransverseI];
    const double mKnown = ka[ThetaJ][ThetaI] * thetaI + ka[ThetaJ][TransverseI] * vI + fa[ThetaJ] +
                          kb[ThetaI][ThetaJ] * thetaJ + kb[ThetaI][TransverseJ] * vJ + fb[ThetaI];
    const double tKnown = ka[TransverseJ][ThetaI] * thetaI + ka[TransverseJ][TransverseI] * vI + fa[TransverseJ] -
                          (kb[TransverseI][ThetaJ] * thetaJ + kb[TransverseI][TransverseJ] * vJ + fb[TransverseI]);
    const double det = a11 * a22 - a12 * a21;
    const double theta = (-mKnown * a22 + tKnown * a12) / det;
    const double w = (-tKnown * a11 + mKnown * a21) / det;
    SectionForces out;
    out.moment = ka[ThetaJ][ThetaI] * thetaI + ka[ThetaJ][TransverseI] * vI + ka[ThetaJ][ThetaJ] * theta +
                 ka[ThetaJ][TransverseJ] * w + fa[ThetaJ];
    out.shear = ka[TransverseJ][ThetaI] * thetaI + ka[TransverseJ][TransverseI] * vI + ka[TransverseJ][ThetaJ] * theta +
                ka[TransverseJ][TransverseJ] * w + fa[TransverseJ];
    return out;
}

namespace {

// Krylov's functions of t and their use from one end: with w positive along the loads, M sagging
// positive and T = dM/dx,
//   M(x) = M0·A + T0/λ·B + 4λ²EI·w0·C + 4λEI·w0'·D − q/λ²·C − Σ P/λ·B(λ(x − a)),
//   T(x) = T0·A − 4λ·M0·D + 4λ³EI·w0·B + 4λ²EI·w0'·C − q/λ·B − Σ P·A(λ(x − a)),
// A = cosh t·cos t, B = (cosh t·sin t + sinh t·cos t)/2, C = sinh t·sin t/2,
// D = (cosh t·sin t − sinh t·cos t)/4.
struct Krylov {
    double a, b, c, d;
};

Krylov KrylovFunctions(double t)
{
    const double ch = std::cosh(t), sh = std::sinh(t), co = std::cos(t), si = std::sin(t);
    return {ch * co, (ch * si + sh * co) / 2, sh * si / 2, (ch * si - sh * co) / 4};
}

// The state of one end, looking into the element: deflection, slope, moment and shear in that
// direction, and the point loads at their distances from that end.
struct EndState {
    double w0 = 0, slope0 = 0, m0 = 0, t0 = 0;
    std::vector<std::pair<double, double>> points;
};

// At x from the end: the point loads before x, and those at x where `passedAtX`.
SectionForces FromOneEnd(double lambda, double EI, const EndState& end, double q, double x, bool passedAtX)
{
    const Krylov f = KrylovFunctions(lambda * x);
    SectionForces out;
    out.moment = end.m0 * f.a + end.t0 / lambda * f.b + 4 * lambda * lambda * EI * end.w0 * f.c +
                 4 * lambda * EI * end.slope0 * f.d - q / (lambda * lambda) * f.c;
    out.shear = end.t0 * f.a - 4 * lambda * end.m0 * f.d + 4 * lambda * lambda * lambda * EI * end.w0 * f.b +
                4 * lambda * lambda * EI * end.slope0 * f.c - q / lambda * f.b;
    for (const auto& [a, p] : end.points) {
        if (!(a < x || (passedAtX && a == x))) continue;
        const Krylov g = KrylovFunctions(lambda * (x - a));
        out.moment -= p / lambda * g.b;
        out.shear -= p * g.a;
    }
    return out;
}

// Not a decision: the closed form from the nearer end and the split beam give the same section forces. The
// closed form carries the rounding of its end's values grown by its functions, at most e^KrylovReach of
// them (some 1e-11), so it serves within KrylovReach/λ of either end; a section further from both is found by
// splitting the beam there, into two parts each at least that long. (Splitting at an end would leave a part
// of no length, whose stiffness has no value.)
constexpr double KrylovReach = 12;

// The section forces along a foundation element: from the nearer end by Krylov's functions, or, further
// than they reach from both ends, by splitting the beam at the section.
class FoundationLine {
public:
    FoundationLine(const ElementSection& section, const LocalSpanLoads& loads, const std::array<double, 4>& d,
                   const std::array<double, 4>& endForces)
        : section_(section), loads_(loads), d_(d), lambda_(section.xi() / section.length)
    {
        const double L = section.length;
        reach_ = lambda_ > 0 ? KrylovReach / lambda_ : -1;  // no waves: the split beam everywhere
        // From end I: w = −v, w' = −θ, M(0) = −MomentI, T(0) = ShearI.
        fromI_ = {-d[1], -d[0], -endForces[0], endForces[1], {}};
        // From end J, looking back: w = vJ, dw/dx' = θJ, M = MomentJ, T' = −ShearJ.
        fromJ_ = {d[3], d[2], endForces[2], -endForces[3], {}};
        for (const LocalPointLoad& p : loads.points) {
            if (p.transverse == 0) continue;
            fromI_.points.emplace_back(p.at, p.transverse);
            fromJ_.points.emplace_back(L - p.at, p.transverse);
        }
    }

    // At x, just before the point loads there, or just beyond them.
    SectionForces at(double x, bool beyond) const
    {
        const double L = section_.length;
        const bool nearerI = x <= L / 2;
        if ((nearerI ? x : L - x) > reach_) {
            // The split beam gives the section just before x; the loads at x then take from the shear.
            SectionForces out = FoundationSectionForces(section_, loads_, d_, x);
            if (beyond)
                for (const LocalPointLoad& p : loads_.points)
                    if (p.at == x) out.shear -= p.transverse;
            return out;
        }
        if (nearerI) return FromOneEnd(lambda_, section_.EI, fromI_, loads_.transverse, x, beyond);
        SectionForces out = FromOneEnd(lambda_, section_.EI, fromJ_, loads_.transverse, L - x, !beyond);
        out.shear = -out.shear;
        return out;
    }

private:
    const ElementSection& section_;
    const LocalSpanLoads& loads_;
    std::array<double, 4> d_;
    double lambda_ = 0;
    double reach_ = -1;  // m from either end within which Krylov's functions serve
    EndState fromI_, fromJ_;
};

}  // namespace

SectionForces FoundationSectionForcesFromEnds(const ElementSection& section, const LocalSpanLoads& loads,
                                              const std::array<double, 4>& d, const std::array<double, 4>& endForces, double x)
{
    return FoundationLine(section, loads, d, endForces).at(x, false);
}

std::array<double, 4> BendingEndDisplacements(const ElementSection& section, const ElementReleases& releases, const LocalVector& d,
                                              const LocalSpanLoads& loads)
{
    const std::array<bool, 4> released{releases.rotationI, releases.transverseI, releases.rotationJ, releases.transverseJ};
    std::array<double, 4> out{d[ThetaI], d[TransverseI], d[ThetaJ], d[TransverseJ]};
    if (std::none_of(released.begin(), released.end(), [](bool r) { return r; }) || !(section.EI > 0)) return out;
    // In the dimensionless unknowns (θI, vI/L, θJ, vJ/L) the held element's end forces are
    // EI/L · (K·u) + f, f its fixed-end reactions (moments, and forces times L); at a released unknown
    // they vanish. The plain beam and the bed's share are kept apart (bending_condensation.h), so a
    // free end of a beam far stiffer than its bed follows the bed, not the rounding of the beam.
    const double L = section.length, toDimensionless = L / section.EI;
    const LocalVector f = LocalFixedEndReactions(section, ElementReleases{}, loads);
    const Vector4 load{f[ThetaI] * toDimensionless, f[TransverseI] * L * toDimensionless, f[ThetaJ] * toDimensionless,
                       f[TransverseJ] * L * toDimensionless};
    const Vector4 u = ReleasedUnknowns(DimensionlessBendingMatrix(ElementSplitCoefficients(section)), released,
                                       {out[0], out[1] / L, out[2], out[3] / L}, load);
    return {u[0], u[1] * L, u[2], u[3] * L};
}

bool BendsOnItsBed(const ElementSection& section)
{
    return section.foundation > 0 && section.EI > 0 && section.xi() > 0;
}

SpanMomentValue FoundationSpanMoment(const ElementSection& section, const LocalSpanLoads& loads,
                                     const std::array<double, 4>& d, const std::array<double, 4>& endForces)
{
    const double L = section.length;
    const FoundationLine line(section, loads, d, endForces);
    std::vector<double> places;
    for (const LocalPointLoad& p : loads.points)
        if (p.transverse != 0) places.push_back(p.at);
    std::sort(places.begin(), places.end());
    const std::vector<platform::mechanics::SpanLoad> across = SpanLoadsAcross(loads, L);
    const platform::mechanics::SpanExtreme extreme = platform::mechanics::SampledMomentLineExtreme(
        L, places, section.xi() / L, platform::mechanics::MomentLevel(L, endForces[0], endForces[2], endForces[1], across),
        [&line](double x, bool beyond) {
            const SectionForces f = line.at(x, beyond);
            return platform::mechanics::LineSection{f.moment, f.shear};
        });
    return {extreme.Value, extreme.Place};
}

}  // namespace kiv1
