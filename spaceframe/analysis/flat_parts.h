#pragma once
// The analysis' own places of the joints of a pin-jointed part meant to stand in one plane.
//
// A truss whose bars (or diagonals alone) are hinged at both ends, typed to the millimetre in a skew
// vertical plane, stands off that plane by up to half a millimetre: across the plane its joints are held
// only by the tilt of its pinned bars, a stiffness the model's rounding cannot tell from none. Where a part
// that no element connects to the rest has members hinged at both ends, no support of it holds a rotation,
// and every joint lies within the typing tolerance (PartTolerance) of one plane, the user meant a plane
// truss: the analysis lays those joints on it in double precision for the run, so the motions across it
// have no stiffness at all and are judged as free motions (a plane truss standing in a vertical plane,
// loaded in it, runs; a load across it fails naming the joint and direction). A vertical plane is taken
// where it fits, so the joints keep their heights. The model's coordinates stay as typed.

#include "spaceframe/analysis/joint_places.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Lays, in `places`, the joints of each part with pinned members meant flat on its plane, keeping every coordinate
// all of them share. A part already on one line is left to straight_line_parts. Returns the number of
// parts laid.
int LayPinJointedPartsOnTheirPlanes(const ProgramState& s, JointPlaces& places);

}  // namespace kiv3d
