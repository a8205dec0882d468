#pragma once
// The parts of a frame: the sets of joints and elements that no element connects to each other. The
// free-motion search works part by part, each on its own.

#include "platform/mechanics/frame_structure.h"

#include <vector>

namespace platform::mechanics {

// One part of a frame: its joints and elements (indices into the frame, ascending).
struct FramePart {
    std::vector<int> joints;
    std::vector<int> elements;
};

// The parts of a frame that no element connects to each other (a free end belongs to its element's).
std::vector<FramePart> PartsOf(const FrameStructure& frame);

}  // namespace platform::mechanics
