#pragma once
// The section view's deformed shape of the current load case, and the section drawing of a printed report:
// elements in the band drawn dashed in place with the curve of their deformed shape, or (without
// displacements to show) members as profile strips; joint numbers and supports. Lines in their styles,
// curves, boxes, circles and texts go through the output primitives, so each reaches the print target once
// while a report prints.

#include "platform/qt/surface.h"
#include "spaceframe/views/view_context.h"

namespace kiv3d {

void SectionResultsRedraw(ViewContext& c, platform::Surface& canvas);

// The deformed-shape scales of the elements in the band (joints' band flags already set): the largest
// in-plane movement drawn, a joint's translation or an element's own deflection between its joints
// (LargestBendOffset), is drawn DisplacementScale[1] metres long. Sets DisplacementFactor (translations)
// and DisplacementScale[0] (bends) to that one magnification; without displacements to read both become 0.
void SetDeformedShapeScales(ViewContext& c);

// The extent (h and Z, metres) of the deformed shape the section view draws for the current case: the hull
// of every curve's control points, which holds the curve, moved joints included. Sets the scales as
// SetDeformedShapeScales does. False when no deformed shape is drawn (switch off, no results, scale 0).
struct DrawnExtent {
    double LowH = 0, HighH = 0, LowZ = 0, HighZ = 0;
};
bool DeformedShapeExtent(ViewContext& c, DrawnExtent& extent);

}  // namespace kiv3d
