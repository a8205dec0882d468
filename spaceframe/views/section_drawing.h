#pragma once
// The section view: the frame in elevation in the vertical plane through the section line, with what lies
// within the depth band around it. Zoom-all fits the section viewport; the redraw draws grid, axes, members
// as strips of their profiles seen from the side, member axes, supports, joint numbers, the loads of the
// current load case, snap marks and selected joints.

#include "platform/qt/surface.h"
#include "spaceframe/views/view_context.h"

namespace kiv3d {

// The section's direction from its line: along X when the line's X span exceeds its Y span, else along Y.
void SetSectionDirection(ProgramState& s);
// Marks the joints in the section band (OnSectionPlane).
void MarkSectionBand(ProgramState& s);
// The fit alone: the section viewport for the joints in the band (the direction set from the line when the
// model has three or more members).
void SectionZoomAllFit(ProgramState& s, int width, int height);
// The fit of what the view draws now: the band's joints and, where the picture is the deformed shape, every
// moved joint and curve with them.
void SectionZoomAllFitDrawn(ViewContext& c, int width, int height);
// Fits the section viewport and draws the current picture; in results mode with the moment diagram on it
// hands over to the moment diagram's zoom-all.
void SectionZoomAll(ViewContext& c, platform::Surface& canvas);
// Clears and redraws the section in data mode.
void SectionRedraw(ViewContext& c, platform::Surface& canvas);
// The section view's current picture: the moment diagram, the deformed shape or the data drawing, as the
// results mode and the diagram switches choose (the deformed shape while a report prints it).
void SectionCurrentPicture(ViewContext& c, platform::Surface& canvas);
// Draws a joint's number at the first free place around its pixel (x, y): right, above, below, left;
// right when none is free. A place is free when its pixel is black or palette 7.
void DrawJointNumber(ViewContext& c, platform::Surface& canvas, int joint, int x, int y, int colour, float size);

}  // namespace kiv3d
