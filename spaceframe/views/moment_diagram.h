#pragma once
// The section view's bending-moment diagrams of the current load case: one per analysis element in the
// section band, standing on the element, with the end and span values written beside it, and the joints'
// numbers and supports.

#include "platform/qt/surface.h"
#include "spaceframe/views/view_context.h"

namespace kiv3d {

// Marks the joints in the section band and the elements that carry a span load in the case shown. Run
// before every moment redraw whose band or case may have changed.
void MarkMomentDiagramElements(ViewContext& c);
// Marks, chooses the diagram scale (MomentDiagramScale, the diagram's own: the deformed shape's factors do
// not touch it) so that no diagram reaches more than half its element's length beyond the structure, fits
// the section viewport to the diagrams, all of them on the canvas, and redraws. The section view's zoom-all
// hands over to it in results mode with moments on, whatever the number of members.
void MomentDiagramZoomAll(ViewContext& c, platform::Surface& canvas);
// Draws from the marks, scale and viewport in force.
void MomentDiagramRedraw(ViewContext& c, platform::Surface& canvas);

}  // namespace kiv3d
