#pragma once
// The plan view: the model seen from above within the plan level band. Zoom-all fits the plan viewport to
// the joints in the band; the redraw draws grid, axes, members as footprints of their profiles, steep
// members as their cross-sections, snap marks and selected joints.

#include "platform/qt/surface.h"
#include "spaceframe/views/view_context.h"
#include "spaceframe/views/view_viewport.h"

namespace kiv3d {

// Fits s.PlanViewport to the model on a canvas of the surface's size, then redraws the plan on it.
void PlanZoomAll(ViewContext& c, platform::Surface& canvas);
// The fit alone (no drawing): the band flags of the joints and the viewport.
void PlanZoomAllFit(ProgramState& s, int width, int height);
// Clears and redraws the whole plan.
void PlanRedraw(ViewContext& c, platform::Surface& canvas);
// The snap marks of a view, while snapping is on.
void DrawSnapMarks(const ProgramState& s, platform::Surface& canvas, const Viewport& v);
// Draws the grid lines of a view in the two colours given, and the axes in palette 4.
void DrawGridAndAxes(const ProgramState& s, platform::Surface& canvas, const Viewport& v, bool sectionRows,
                     platform::Colour line, platform::Colour bright);

}  // namespace kiv3d
