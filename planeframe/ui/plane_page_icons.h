#pragma once
// The small pictures of Kiv1's data-entry page: section families, profile orientations, support types
// and member end conditions, drawn by name into a square.

#include <string>

#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"

namespace kiv1 {

// Draws the icon `name` into `box`; false (nothing drawn) for a name without a picture.
bool DrawPlanePageIcon(platform::Surface& surface, const platform::Rect& box, const std::string& name);

// The load-type page's sketch of the two load types (type 0: point loads at right angles to an inclined
// member at distances A along it; type 1: vertical point loads at distances A1 to A5 from i).
void DrawLoadTypeSketch(platform::Surface& surface, int width, int height);
// The joint page's sketch of the joint loads at a support: Px horizontal, Py vertical, M round the joint.
void DrawJointLoadSketch(platform::Surface& surface, int width, int height);

}  // namespace kiv1
