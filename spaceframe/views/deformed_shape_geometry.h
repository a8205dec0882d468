#pragma once
// Geometry of the deformed shape in the section: the in-plane components of a joint's displacements, and
// the Bézier curve of one element drawn from its displaced ends and its bend.

#include "spaceframe/analysis/elements/element_bend.h"
#include "spaceframe/analysis/results/result_records.h"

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
// and `rotationFactor` that of the element's bend (drawn metres per metre), `scale` pixels per metre. The
// ends move by factor × the translations; the inner control points stand a quarter of the chord in from
// each end and are moved sideways by rotationFactor × the element's bend (element_bend.h), so an element
// that only moves and turns rigidly is drawn straight and its curve leaves the chord by at most
// rotationFactor × LargestBendOffset. `releaseType` is the element's, taken from (xI, yI) to (xJ, yJ): a
// hinged end turns on its own (WithReleasedEnds).
std::array<CurvePoint, 4> DeformedCurve(double xI, double yI, double xJ, double yJ, const InPlaneDisplacement& dI,
                                        const InPlaneDisplacement& dJ, double factor, double rotationFactor,
                                        double scale, int releaseType = 0);

// The same control points not rounded: with scale 1 and the ends given in metres (y down), the curve's
// control points in metres. The curve lies inside their hull.
std::array<CurvePoint, 4> DeformedCurveUnrounded(double xI, double yI, double xJ, double yJ,
                                                 const InPlaneDisplacement& dI, const InPlaneDisplacement& dJ,
                                                 double factor, double rotationFactor, double scale,
                                                 int releaseType = 0);

// The bend of an element of the section (ends at h and Z, m) with its joints' in-plane displacements and
// its release type taken from the first end to the second.
ElementBend InPlaneBend(double hI, double zI, double hJ, double zJ, const InPlaneDisplacement& dI,
                        const InPlaneDisplacement& dJ, int releaseType = 0);

}  // namespace kiv3d
