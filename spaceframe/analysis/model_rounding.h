#pragma once
// The rounding a model's own values leave in its system of equations, which decides the directions
// without stiffness, the parts of their modes and the planes and lines its joints lie on.
//
// A free motion of a sound structure (a beam on a pin and a roller turning in plan, a Gerber beam folding
// across its vertical plane) leaves a pivot that is not exactly 0. The element lengths are rounded to
// 0.01 mm while the axes come from the single-precision coordinates, so a rigid motion strains an element
// by that rounding over its length (a pivot of about the square of that fraction); and the elimination
// rounds in double precision terms as far apart as an element's axial and torsional stiffness (a pivot of
// about the unit of double precision times their ratio). Below what these leave, the model's values cannot
// tell a stiffness from none. A sound structure's pivots stand far above it, a long member divided into
// many short elements included (its far end's pivot is some (1 / elements)³ / 4 of an element's stiffness).
// The analysis works its geometry out in double precision (joint_places.h), so where the model stands adds
// nothing to this. Joints typed to the millimetre stand off the plane or line of a motion by up to that
// much: the geometric checks take that as their tolerance (TypedTolerance).

#include "spaceframe/analysis/element_parts.h"
#include "spaceframe/analysis/joint_places.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct ModelRounding {
    // A pivot not above this fraction of the largest stiffness of its kind at its joint is a direction
    // without stiffness.
    double PivotRatio = 1e-13;
    // Parts of a mode below this fraction of its largest part are rounding: a rigid motion of elements
    // whose joints stand off its line by Length is rigid only to Length over the element's length.
    double ModeNoise = 1e-6;
    // How far (m) a joint may stand off a plane or line and still lie on it (TypedTolerance of the model's
    // shortest element and reach).
    double Length = 1e-3;
};

// The rounding of the model's analysis elements as they stand at `places` (after CountEngagedDirections,
// which sets their end codes and the joints' equations): the largest over the elements, with a margin,
// within fixed bounds.
ModelRounding ModelRoundingOf(const ProgramState& s, const JointPlaces& places = {});

// ModelRounding::Length alone: it depends only on where the analysis elements' joints lie.
double GeometricTolerance(const ProgramState& s, const JointPlaces& places = {});

// How far (m) a joint may stand off a line or plane and still lie on it, among elements the shortest of
// which is `shortestElement` m long, `reach` m from the origin at most: the millimetre coordinates are
// typed to, or 1/500 of the shortest element where that is less (a millimetre is 1/300 of a 0.3 m
// element), and what single precision leaves of coordinates that far out (some 2e-4 m at 1 km).
double TypedTolerance(double shortestElement, double reach);

// TypedTolerance of one part of the structure at `places`.
double PartTolerance(const ProgramState& s, const JointPlaces& places, const ElementPart& part);

}  // namespace kiv3d
