#pragma once
// An element's geometry as the kinematic rows of its part see it: its axis and length, and in each bending
// plane the direction across it that its ends deflect along and the axis they turn about.

#include "platform/mechanics/frame_structure.h"

#include <cstdint>

namespace platform::mechanics {

// An element's geometry at its joints' places: its axis, and each bending plane's direction across and
// turn axis (axis × across).
struct ElementGeometry {
    bool valid = false;
    Vector3 along{};
    double length = 0;
    Vector3 across[2]{};
    Vector3 turnAxis[2]{};
};

// The geometry of `element` at the frame's places; `typedAlong` is the axis its bending planes' directions
// were given for, which they follow when its joints are laid.
ElementGeometry GeometryOf(const FrameStructure& frame, const FrameElement& element, const Vector3& typedAlong);

// The vectors of an element's frame: its axis, each bending plane's direction across it and turn axis.
enum FrameVector : std::uint8_t { Along = 0, Across0, Across1, TurnAxis0, TurnAxis1 };
const Vector3& FrameVectorOf(const ElementGeometry& geometry, FrameVector vector);

}  // namespace platform::mechanics
