#pragma once
// The lines of the 3D view's ground grid: where they lie and which are bright. Plain arithmetic; the GL side
// draws them.

#include <vector>

namespace kiv3d {

struct GroundGridLine {
    float Position = 0;  // metres from the grid's centre, the same each way
    bool Bright = false;  // every fifth line from the first
};

// The most lines of one direction: a grid up to 1000 m each way keeps its lines every metre.
inline constexpr double MostGroundGridLines = 2001;

// Lines from −half to +half (and up to half a metre beyond): every metre, or every 10, 100, ... metres when
// more than MostGroundGridLines lines would be needed, so that a model of any size draws a bounded grid. None
// for a half size that is no positive finite number.
std::vector<GroundGridLine> GroundGridLines(float half);

}  // namespace kiv3d
