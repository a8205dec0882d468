/*
 * Computes the deformed shape of a section element. InPlaneOf picks a joint's in-plane
 * translations and rotation from its displacement record, depending on the section's direction.
 * DeformedCurveUnrounded moves the element's ends by the magnified translations and offsets the
 * two inner Bézier control points by the element's bend. DeformedCurve rounds those points to
 * whole pixels.
 */
#include "spaceframe/views/deformed_shape_geometry.h"

#include <cmath>

namespace kiv3d {

InPlaneDisplacement InPlaneOf(const JointDisplacementRecord& d, bool sectionAlongX)
{
    if (sectionAlongX) return {d[1], d[3], -d[5]};
    return {d[2], d[3], d[4]};
}

ElementBend InPlaneBend(double hI, double zI, double hJ, double zJ, const InPlaneDisplacement& dI,
                        const InPlaneDisplacement& dJ, int releaseType)
{
    // BendOf works in three components; the section plane is its first two, and rotations are
    // about the third. The end releases are applied after the bend is found.
    return WithReleasedEnds(
        BendOf({hJ - hI, zJ - zI, 0}, {dI.U, dI.V, 0}, {dJ.U, dJ.V, 0}, {0, 0, dI.R}, {0, 0, dJ.R}), releaseType);
}

std::array<CurvePoint, 4> DeformedCurveUnrounded(double xI, double yI, double xJ, double yJ,
                                                 const InPlaneDisplacement& dI, const InPlaneDisplacement& dJ,
                                                 double factor, double rotationFactor, double scale, int releaseType)
{
    const double m = factor * scale;
    // Rows run downwards, so V is subtracted. With factor 100, a scale of 50 pixels per metre and
    // V = 0.002 m, the end moves 10 pixels up.
    const double xi = xI + m * dI.U, yi = yI - m * dI.V;
    const double xj = xJ + m * dJ.U, yj = yJ - m * dJ.V;
    const double dx = xj - xi, dy = yj - yi;
    // The bend on the screen with y up (pixels of the undeformed element, translations in pixels); its
    // offsets, drawn rotationFactor times, are turned back to y down.
    const InPlaneDisplacement pI{dI.U * scale, dI.V * scale, dI.R}, pJ{dJ.U * scale, dJ.V * scale, dJ.R};
    // The bend is taken with y negated, in pixels, because BendOf expects y up.
    const ElementBend bend = InPlaneBend(xI, -yI, xJ, -yJ, pI, pJ, releaseType);
    // k is a quarter of the bend's length times rotationFactor. The slopes' y parts are negated
    // again to return to rows running downwards.
    const double k = bend.Length / 4 * rotationFactor;
    std::array<CurvePoint, 4> p{{{xi, yi},
                                 {xi + dx / 4 + k * bend.SlopeI[0], yi + dy / 4 - k * bend.SlopeI[1]},
                                 {xj - dx / 4 - k * bend.SlopeJ[0], yj - dy / 4 + k * bend.SlopeJ[1]},
                                 {xj, yj}}};
    return p;
}

std::array<CurvePoint, 4> DeformedCurve(double xI, double yI, double xJ, double yJ, const InPlaneDisplacement& dI,
                                        const InPlaneDisplacement& dJ, double factor, double rotationFactor,
                                        double scale, int releaseType)
{
    std::array<CurvePoint, 4> p = DeformedCurveUnrounded(xI, yI, xJ, yJ, dI, dJ, factor, rotationFactor, scale, releaseType);
    for (CurvePoint& q : p) q = {std::nearbyint(q.X), std::nearbyint(q.Y)};
    return p;
}

}  // namespace kiv3d
