#pragma once
// The parts of the structure that no analysis element connects to each other, with their joints and
// elements.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

struct ElementPart {
    std::vector<std::int32_t> Joints;    // ascending
    std::vector<std::int32_t> Elements;  // ascending
};

// Each part of the analysis elements; none when an element names a joint outside the model.
std::vector<ElementPart> PartsOfElements(const ProgramState& s);

}  // namespace kiv3d
