// An element's own deflection between its joints, as the deformed-shape drawings show it: a cubic Bézier
// from the displaced ends whose end tangents leave the chord by the end rotations less the chord's own
// turn, with its inner control points at a quarter and three quarters of the chord. The section view, the
// printed drawing and the 3D view draw this curve, and choose their scale so that the largest movement
// drawn, a joint's translation or this deflection, is drawn as long as the user asked.
#pragma once

#include "spaceframe/analysis/elements/vector3.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv3d {

// Sideways slopes of an element's curve at its ends (drawn offset per unit length along the chord, per unit
// magnification) and the element's length.
struct ElementBend {
    Vector3 SlopeI{}, SlopeJ{};
    double Length = 0;
};

// The bend of an element whose axis runs `axis` (J − I, m), with the joints' translations (m) and rotations
// (rad, right-handed about the same axes). The chord's own turn, axis × (tJ − tI) / L², is taken off each
// end rotation, so an element that only moves and turns rigidly has no bend. An element of no length has
// none either.
inline ElementBend BendOf(const Vector3& axis, const Vector3& tI, const Vector3& tJ, const Vector3& rI,
                          const Vector3& rJ)
{
    ElementBend b;
    b.Length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (!(b.Length > 0)) return ElementBend{};
    const Vector3 e{axis[0] / b.Length, axis[1] / b.Length, axis[2] / b.Length};
    const Vector3 moved{(tJ[0] - tI[0]) / b.Length, (tJ[1] - tI[1]) / b.Length, (tJ[2] - tI[2]) / b.Length};
    const Vector3 chordTurn = Cross(e, moved);
    const auto slope = [&](const Vector3& r) {
        return Cross({r[0] - chordTurn[0], r[1] - chordTurn[1], r[2] - chordTurn[2]}, e);
    };
    b.SlopeI = slope(rI);
    b.SlopeJ = slope(rJ);
    return b;
}

// The bend of an element whose ends the analysis releases (AnalysisElementRecord::ReleaseType): a hinged
// end turns on its own, not with its joint, and carries no moment, so its slope against the chord is minus
// half the other end's (1 hinged at I, 2 at J); an element without bending stiffness (3 and 4 one end free,
// 5 both hinged) carries no moment at either end and stays straight between its moved ends.
inline ElementBend WithReleasedEnds(ElementBend b, int releaseType)
{
    const auto half = [](const Vector3& s) { return Vector3{-s[0] / 2, -s[1] / 2, -s[2] / 2}; };
    switch (releaseType) {
    case 1:
        b.SlopeI = half(b.SlopeJ);
        break;
    case 2:
        b.SlopeJ = half(b.SlopeI);
        break;
    case 3:
    case 4:
    case 5:
        b.SlopeI = b.SlopeJ = Vector3{};
        break;
    default:  // held at both ends, as the analysis takes any other type
        break;
    }
    return b;
}

// The release type of the same element taken from J to I: the hinged or free end changes its name.
inline int ReversedReleaseType(int releaseType)
{
    switch (releaseType) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return releaseType;
    }
}

// The curve's offset from its chord at curve parameter t (0 at I, 1 at J), per unit magnification (m):
// 3L/4 × (t(1 − t)² SlopeI − t²(1 − t) SlopeJ).
inline Vector3 BendOffset(const ElementBend& b, double t)
{
    const double i = 0.75 * b.Length * t * (1 - t) * (1 - t), j = 0.75 * b.Length * t * t * (1 - t);
    return {i * b.SlopeI[0] - j * b.SlopeJ[0], i * b.SlopeI[1] - j * b.SlopeJ[1], i * b.SlopeI[2] - j * b.SlopeJ[2]};
}

// The largest offset of the curve from its chord, per unit magnification (m): sampled along the curve and
// refined about the largest sample.
inline double LargestBendOffset(const ElementBend& b)
{
    const auto size = [&](double t) {
        const Vector3 o = BendOffset(b, t);
        return std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
    };
    constexpr int samples = 64;
    int best = 0;
    double largest = 0;
    for (int k = 1; k < samples; ++k) {
        const double v = size(static_cast<double>(k) / samples);
        if (v > largest) {
            largest = v;
            best = k;
        }
    }
    if (best == 0) return 0;
    double lo = static_cast<double>(best - 1) / samples, hi = static_cast<double>(best + 1) / samples;
    for (int step = 0; step < 60; ++step) {
        const double a = lo + (hi - lo) / 3, c = hi - (hi - lo) / 3;
        if (size(a) < size(c))
            lo = a;
        else
            hi = c;
    }
    return std::max(largest, size((lo + hi) / 2));
}

}  // namespace kiv3d
