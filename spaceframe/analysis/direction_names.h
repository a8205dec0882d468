#pragma once
// The name a report line gives a joint direction of the analysis (1 to 6): X, Y, Z, RX, RY, RZ.

namespace kiv3d {

inline const char* DirectionName(int direction)
{
    static const char* const names[7] = {"", "X", "Y", "Z", "RX", "RY", "RZ"};
    return direction >= 1 && direction <= 6 ? names[direction] : "";
}

}  // namespace kiv3d
