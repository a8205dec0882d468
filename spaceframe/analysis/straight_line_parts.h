#pragma once
// The analysis' own places of the joints of a part of the structure that stands on one straight line.
//
// Joints typed to 0.1 mm on a skew line stand off it by up to half that: a continuous beam so typed is held
// against spinning about its own line only by those kinks, a stiffness of about (0.05 mm / span)² of its
// own, which the model's rounding cannot tell from none, yet which is large enough to be taken as a real
// restraint. Where every joint of a part that no element connects to the rest lies on one straight line
// within the geometric tolerance, the user meant a straight line: the analysis lays those joints on it, so
// the spin has no stiffness at all and is found and handled as a free motion. The model's own coordinates
// are put back when the run is done with them.

#include "spaceframe/model/program_state.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// The coordinates a change replaced: joint and its places as typed.
using TypedPlaces = std::vector<std::pair<std::int32_t, std::array<float, 3>>>;

// Moves the joints of each part of the analysis elements whose joints all lie within `tolerance` (m) of one
// straight line onto that line (the line through the part's two farthest joints), keeping their distances
// along it; returns the places it replaced. A part whose elements would not keep their lengths along the
// line to a hundredth of them (an element across the line, shorter than the tolerance) stays as typed.
TypedPlaces LayStraightPartsOnTheirLines(ProgramState& s, double tolerance);

// Puts back the places LayStraightPartsOnTheirLines replaced, and empties `places`.
void RestoreTypedPlaces(ProgramState& s, TypedPlaces& places);

}  // namespace kiv3d
