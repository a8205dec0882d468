#pragma once
// Geometry of the deformed shape in the section: the in-plane components of a joint's displacements, and
// the Bézier curve of one element drawn from its displaced ends and end rotations.

#include "spaceframe/analysis/result_records.h"

#include <array>

namespace kiv3d {

// Horizontal and vertical translation (m) and rotation (rad, counter-clockwise seen with h right and Z up)
// of a joint in the section plane.
struct InPlaneDisplacement {
    double U = 0, V = 0, R = 0;
};
InPlaneDisplacement InPlaneOf(const JointDisplacementRecord& d, bool sectionAlongX);

struct CurvePoint {
    double X = 0, Y = 0;
};

// The four control points of an element's deformed shape on the canvas (pixels, y down, each rounded to
// a whole pixel). (xI, yI), (xJ, yJ) are the undeformed ends, `factor` the magnification of translations
// (drawn metres per metre) and `scale` pixels per metre. The ends move by factor × the translations; the
// tangent at each end turns from the drawn chord by factor × the end rotation less the chord's own turn, so
// an element that only turns rigidly is drawn straight.
std::array<CurvePoint, 4> DeformedCurve(double xI, double yI, double xJ, double yJ, const InPlaneDisplacement& dI,
                                        const InPlaneDisplacement& dJ, double factor, double scale);

}  // namespace kiv3d
