// How sparsely a background grid is drawn so that it can be seen and drawn at once: every m-th line of the
// full grid, m being 1 or a power of ten. Header only and standard library only, so that plain drawing code
// of both programs (2D canvases and the 3D ground grid) can use it without the window layer.
#pragma once

#include <cmath>

namespace controls {

// Pixels two shown lines of a 2D view's grid lie apart at least, and the most lines of one direction.
inline constexpr double kNearestGridLinePixels = 4;
inline constexpr double kMostGridLines = 100;

// `stepSize`: the distance between two neighbouring lines of the full grid (pixels on a canvas);
// `lineCount`: how many lines the full grid needs. The result m is the smallest power of ten (1 included)
// for which lineCount / m ≤ mostLines and stepSize × m ≥ nearestStep. 0 means that no grid can be shown:
// a step of no size or no number, a count that is no finite number, or one that no finite m thins out.
// A negative count needs no lines: m is then 1 unless the step itself asks for more.
inline double GridThinning(double stepSize, double lineCount, double mostLines = kMostGridLines,
                           double nearestStep = kNearestGridLinePixels)
{
    if (!(stepSize > 0) || !std::isfinite(stepSize) || !std::isfinite(lineCount) || !(mostLines > 0)) return 0;
    double m = 1;
    // At most about 630 rounds: m runs through the powers of ten a double holds.
    while (lineCount / m > mostLines || stepSize * m < nearestStep) {
        m *= 10;
        if (!std::isfinite(m) || !std::isfinite(stepSize * m)) return 0;
    }
    return m;
}

}  // namespace controls
