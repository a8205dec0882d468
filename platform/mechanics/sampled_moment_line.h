#pragma once
// The extreme of a moment line known only by its values along the element: a beam on an elastic
// foundation, whose shear is a sum of waves decaying from its ends and its point loads. The places are
// those of the moment line's own rule (moment_line.h): wherever the shear changes sign between the ends,
// within a stretch between point loads or across a point load (reaching zero there included), however near
// an end; the extreme among them is chosen by SpanExtremeChoice, as every span extreme is.
//
// The shear is looked at in cells (SpanCellsPerElement, SpanCellTurn of the line's waves) from end to end,
// both ends included (between point loads further apart than its waves reach, one cell spans the stretch
// where they have died out), and each sign change is closed in on by bracketing (Brent's method) until its
// place is known to the rounding of places along the element.

#include <functional>
#include <span>

#include "platform/mechanics/moment_line.h"

namespace platform::mechanics {

// The moment and the shear at a place, in the moment line's convention (m' = V).
struct LineSection {
    double moment = 0;
    double shear = 0;
};

// The line's sections: at x, just before the point loads there (beyond false) or just beyond them (true).
using LineSections = std::function<LineSection(double x, bool beyond)>;

// The extreme of the line of an element of length L between its ends. `loadPlaces`: the places of its point
// loads inside the span, in order, where the shear jumps; `waveNumber` (1/m): λ of its waves, which turn the
// shear's sign every π/λ (0: a line of low degree); `momentLevel`: the element's MomentLevel. None (0 at
// place 0) where the shear keeps its sign.
SpanExtreme SampledMomentLineExtreme(double L, std::span<const double> loadPlaces, double waveNumber, double momentLevel,
                                     const LineSections& sections);

}  // namespace platform::mechanics
