#pragma once
// What a row of a part's kinematic matrix stands for: an element's deformation, as terms over the frame
// vectors of its ends' motions, or a direction a support holds. The near-mechanism search reads it to judge
// how far the typing of the joints can change the row.

#include "platform/mechanics/element_geometry.h"

#include <array>
#include <cstdint>

namespace platform::mechanics {

// An element's row is a sum of terms factor · (frame vector · motion of an end), so that turning the
// element by a small angle about k changes it by the angle times k · Σ factor · (frame vector × motion):
// the typing's share in it.
struct FrameTerm {
    double factor = 0;
    FrameVector frame = Along;
    std::uint8_t at = 0;     // 0 move of end I, 1 turn of end I, 2 move of end J, 3 turn of end J
    bool perLength = false;  // the factor is over the element's length (a deflection over it, a strain)
};

struct RowSource {
    int element = -1;  // -1 for a support's row
    int joint = -1;    // a support's: its local joint
    int direction = 0; // a support's
    double scale = 1;  // what made the row of unit size
    std::array<FrameTerm, 4> terms{};
    int termCount = 0;
};

}  // namespace platform::mechanics
