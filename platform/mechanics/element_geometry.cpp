/*
 * Builds an element's geometry at its joints' current places. It takes the axis and length from
 * AxisOf, then turns each bending plane's typed across direction to follow that axis. The turned
 * direction is squared to the axis and scaled to unit size, and its turn axis is derived from it.
 * FrameVectorOf then hands out any one of these vectors by its FrameVector tag.
 */
#include "platform/mechanics/element_geometry.h"

namespace platform::mechanics {

const Vector3& FrameVectorOf(const ElementGeometry& geometry, FrameVector vector)
{
    switch (vector) {
    case Across0: return geometry.across[0];
    case Across1: return geometry.across[1];
    case TurnAxis0: return geometry.turnAxis[0];
    case TurnAxis1: return geometry.turnAxis[1];
    // Along, and any value outside the enum, both give the axis.
    default: return geometry.along;
    }
}

ElementGeometry GeometryOf(const FrameStructure& frame, const FrameElement& element, const Vector3& typedAlong)
{
    ElementGeometry g;
    const ElementAxis axis = AxisOf(frame, element);
    if (!(axis.length > 0))
        return g;
    g.valid = true;
    g.along = axis.along;
    g.length = axis.length;
    if (element.rigid && !element.bed)
        return g;  // no rows: its joints move as one body
    for (int p = 0; p < element.planes; ++p) {
        Vector3 across = TurnedWith(element.bending[p].across, typedAlong, axis.along);
        // Square to the axis and of unit size, whatever rounding the turn left.
        across = Minus(across, Scaled(axis.along, Dot(across, axis.along)));
        const double size = Norm(across);
        // An across direction parallel to the axis leaves nothing once squared off, so the whole
        // geometry is marked invalid.
        if (!(size > 0)) {
            g.valid = false;
            return g;
        }
        g.across[p] = Scaled(across, 1 / size);
        g.turnAxis[p] = Cross(axis.along, g.across[p]);
    }
    return g;
}

}  // namespace platform::mechanics
