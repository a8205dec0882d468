#include "planeframe/analysis/results/span_moment.h"

#include <algorithm>
#include <cmath>

#include "planeframe/analysis/elements/bending_condensation.h"
#include "planeframe/analysis/elements/element_stiffness.h"

namespace kiv1 {
namespace {

struct Candidate {
    SpanMomentValue value;
    bool found = false;

    void offer(double moment, double at)
    {
        if (!found || std::fabs(moment) > std::fabs(value.moment)) value = {moment, at};
        found = true;
    }
};

std::vector<LocalPointLoad> SortedTransversePoints(const LocalSpanLoads& loads)
{
    std::vector<LocalPointLoad> points;
    for (const LocalPointLoad& p : loads.points)
        if (p.transverse != 0) points.push_back(p);
    std::stable_sort(points.begin(), points.end(), [](const LocalPointLoad& a, const LocalPointLoad& b) { return a.at < b.at; });
    return points;
}

bool ChangesSign(double before, double after)
{
    return (before > 0 && after <= 0) || (before < 0 && after >= 0);
}

}  // namespace

SpanMomentValue WithoutNoise(const SpanMomentValue& span, double length, const LocalSpanLoads& loads, double momentI,
                             double momentJ, double shearI)
{
    double level = std::fabs(momentI) + std::fabs(momentJ) + std::fabs(shearI) * length +
                   std::fabs(loads.transverse) * length * length;
    for (const LocalPointLoad& p : loads.points) level += std::fabs(p.transverse) * length;
    if (!(std::fabs(span.moment) > 1e-6 * level)) return SpanMomentValue{};
    return span;
}

SpanMomentValue PlainSpanMoment(double length, const LocalSpanLoads& loads, double momentI, double shearI)
{
    const double w = loads.transverse;
    const std::vector<LocalPointLoad> points = SortedTransversePoints(loads);
    const double tiny = 1e-9 * length;
    // Shears within rounding of zero count as zero: a shear the loads bring exactly to zero must
    // not pass for one that keeps or changes its sign by a rounding error.
    double scale = std::fabs(shearI) + std::fabs(w) * length;
    for (const LocalPointLoad& p : points) scale += std::fabs(p.transverse);
    const double zero = 1e-9 * scale;
    auto sign = [zero](double t) { return t > zero ? 1 : (t < -zero ? -1 : 0); };

    Candidate best;
    auto offer = [&](double moment, double at) {
        if (at > tiny && at < length - tiny) best.offer(moment, at);
    };
    // The last sign the shear had, and where it reached zero while it has stayed there since: the
    // moment has an extreme there when the shear leaves zero with the other sign.
    int lastSign = sign(shearI);
    bool atZero = false;
    double zeroAt = 0, zeroMoment = 0;
    auto enter = [&](int s, double at, double moment) {
        if (s == 0) {
            if (!atZero) atZero = true, zeroAt = at, zeroMoment = moment;
            return;
        }
        // A change of sign: where the shear reached zero, or here when it jumps through zero.
        if (lastSign != 0 && s != lastSign) {
            if (atZero)
                offer(zeroMoment, zeroAt);
            else
                offer(moment, at);
        }
        atZero = false;
        lastSign = s;
    };

    double x0 = 0, t0 = shearI, m0 = -momentI;
    for (std::size_t n = 0; n <= points.size(); ++n) {
        const double x1 = n < points.size() ? std::fmin(std::fmax(points[n].at, 0.0), length) : length;
        // Inside the stretch the shear falls linearly by w per metre.
        const double a = x1 - x0;
        const double before = t0 - w * a;
        const double m1 = m0 + t0 * a - w * a * a / 2;
        const int startSign = sign(t0), endSign = sign(before);
        if (startSign != 0 && endSign != 0 && startSign != endSign) {
            const double root = x0 + t0 / w, r = root - x0;
            enter(0, root, m0 + t0 * r - w * r * r / 2);
        }
        enter(endSign, x1, m1);
        if (n == points.size()) break;
        const double after = before - points[n].transverse;
        enter(sign(after), x1, m1);
        x0 = x1;
        t0 = after;
        m0 = m1;
    }
    return best.found ? best.value : SpanMomentValue{};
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

SectionForces FromOneEnd(double lambda, double EI, double w0, double slope0, double m0, double t0, double q,
                         const std::vector<std::pair<double, double>>& points, double x)
{
    const Krylov f = KrylovFunctions(lambda * x);
    SectionForces out;
    out.moment = m0 * f.a + t0 / lambda * f.b + 4 * lambda * lambda * EI * w0 * f.c + 4 * lambda * EI * slope0 * f.d -
                 q / (lambda * lambda) * f.c;
    out.shear = t0 * f.a - 4 * lambda * m0 * f.d + 4 * lambda * lambda * lambda * EI * w0 * f.b +
                4 * lambda * lambda * EI * slope0 * f.c - q / lambda * f.b;
    for (const auto& [a, p] : points) {
        if (!(a < x)) continue;
        const Krylov g = KrylovFunctions(lambda * (x - a));
        out.moment -= p / lambda * g.b;
        out.shear -= p * g.a;
    }
    return out;
}

// The closed form stays accurate while the functions grow no more than about e^12.
constexpr double KrylovReach = 12;

}  // namespace

SectionForces FoundationSectionForcesFromEnds(const ElementSection& section, const LocalSpanLoads& loads,
                                              const std::array<double, 4>& d, const std::array<double, 4>& endForces, double x)
{
    const double L = section.length, EI = section.EI;
    const double lambda = section.xi() / L;
    if (!(lambda > 0) || lambda * L / 2 > KrylovReach) return FoundationSectionForces(section, loads, d, x);
    std::vector<std::pair<double, double>> points;
    if (x <= L / 2) {
        for (const LocalPointLoad& p : loads.points)
            if (p.transverse != 0) points.emplace_back(p.at, p.transverse);
        // From end I: w = −v, w' = −θ, M(0) = −MomentI, T(0) = ShearI.
        return FromOneEnd(lambda, EI, -d[1], -d[0], -endForces[0], endForces[1], loads.transverse, points, x);
    }
    for (const LocalPointLoad& p : loads.points)
        if (p.transverse != 0) points.emplace_back(L - p.at, p.transverse);
    // From end J, looking back: w = vJ, dw/dx' = θJ, M = MomentJ, T' = −ShearJ.
    SectionForces out = FromOneEnd(lambda, EI, d[3], d[2], endForces[2], -endForces[3], loads.transverse, points, L - x);
    out.shear = -out.shear;
    return out;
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

SpanMomentValue FoundationSpanMoment(const ElementSection& section, const LocalSpanLoads& loads,
                                     const std::array<double, 4>& d, const std::array<double, 4>& endForces)
{
    const double L = section.length;
    auto at = [&](double x) { return FoundationSectionForcesFromEnds(section, loads, d, endForces, x); };
    // Sample points: an even grid, and both sides of every point load.
    std::vector<double> xs;
    const int grid = 32;
    for (int i = 1; i < grid; ++i) xs.push_back(L * i / grid);
    const double gap = 1e-7 * L;
    for (const LocalPointLoad& p : loads.points) {
        if (p.transverse == 0 || p.at <= 2 * gap || p.at >= L - 2 * gap) continue;
        xs.push_back(p.at - gap);
        xs.push_back(p.at + gap);
    }
    std::sort(xs.begin(), xs.end());
    auto loadBetween = [&](double lo, double hi) -> const LocalPointLoad* {
        for (const LocalPointLoad& p : loads.points)
            if (p.transverse != 0 && p.at > lo && p.at < hi) return &p;
        return nullptr;
    };

    Candidate best;
    SectionForces previous = at(xs.front());
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const SectionForces current = at(xs[i]);
        if (ChangesSign(previous.shear, current.shear)) {
            if (const LocalPointLoad* p = loadBetween(xs[i - 1], xs[i])) {
                // The shear jumps across a point load: the extreme lies at the load.
                best.offer(at(p->at).moment, p->at);
            } else {
                double lo = xs[i - 1], hi = xs[i], tLo = previous.shear;
                for (int iteration = 0; iteration < 60 && hi - lo > 1e-11 * L; ++iteration) {
                    const double m = (lo + hi) / 2;
                    const double t = at(m).shear;
                    if (ChangesSign(tLo, t)) {
                        hi = m;
                    } else {
                        lo = m;
                        tLo = t;
                    }
                }
                const double x = (lo + hi) / 2;
                best.offer(at(x).moment, x);
            }
        }
        previous = current;
    }
    return best.found ? best.value : SpanMomentValue{};
}

}  // namespace kiv1
