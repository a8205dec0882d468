#pragma once
// The analysis' own places of the joints of a part of the structure meant to stand on one straight line.
//
// Joints typed to the millimetre on a skew line stand off it by up to half that, and single precision
// leaves joints hundreds of metres out off it by some 1e-5 m: a continuous beam so typed on a pin and
// rollers is held against spinning about its own line only by those kinks, a stiffness the model's
// rounding cannot tell from none, yet large enough to be taken as a real restraint (the beam turns
// radians and its reactions move). Where every joint of a part that no element connects to the rest lies
// on one straight line within the typing tolerance (PartTolerance) and no fixed support holds the part's
// spin about it, the user meant a straight line: the analysis lays those joints on it in double precision
// for the run, so the spin has no stiffness at all and is found and handled as a free motion. A part whose
// spin a fixed support holds is analysed as typed: a kink of a fraction of a millimetre is then a real,
// if small, lever (a load at it twists the line). The model's coordinates stay as typed.

#include "spaceframe/analysis/joint_places.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Lays, in `places`, the joints of each part of the analysis elements meant straight on its line (the line
// through the part's two farthest joints), keeping their distances along it and every coordinate all of
// them share (a beam typed at one level keeps it exactly). A part whose elements would not keep their
// lengths along the line to a hundredth of them (an element across the line, shorter than the tolerance)
// stays as typed. Returns the number of parts laid.
int LayStraightPartsOnTheirLines(const ProgramState& s, JointPlaces& places);

}  // namespace kiv3d
