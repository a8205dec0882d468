// The support code a RESTRAINT line of a ".S2K" file gives a joint.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "spaceframe/exchange/s2k_blocks.h"

namespace kiv3d {

// Directions in the order U1, U2, U3, R1, R2, R3; true where held.
using S2kDirections = std::array<bool, 6>;

struct S2kSupportChoice {
    std::uint8_t Support = 0;   // 0 none, 1 fixed, 2 pinned, 3 roller
    S2kDirections Dropped{};    // held by the file, left free by the code taken
    bool Exact() const;
};

// The code that holds the file's directions of the model (`active`) and no
// others; without one, the code that holds the most of them and none the file
// leaves free. A direction the model does not use counts neither way. Among
// codes that fit equally, the one that holds fewer directions in all.
S2kSupportChoice ChooseS2kSupport(const S2kDirections& held, const S2kActiveDofs& active);

// "U1,R2" for the directions set.
std::string S2kDirectionList(const S2kDirections& directions);

}  // namespace kiv3d
