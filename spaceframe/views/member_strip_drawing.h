#pragma once
// A member drawn as the strip of its profile between its two end pixels: the filled outline between the
// outermost edge lines, the edge lines (inner ones dotted) and the end caps. The plan draws footprints
// this way, the section view side views.

#include "platform/qt/surface.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct StripColours {
    platform::Colour Outline, Fill, Edge, Hidden;
};

// Draws the strip of the edge lines now in s.EdgeLines between pixels I and J at `scale` pixels per metre;
// offsets lie along the direction of I->J turned by 1.57 rad. Returns the smallest offset in pixels. A
// member without edge lines (a section that is not known) is drawn as a line in the edge colour.
double DrawMemberStrip(platform::Surface& canvas, const ProgramState& s, double xI, double yI, double xJ, double yJ,
                       double scale, const StripColours& colours);

// Node marks of a member: n + 1 filled 4 × 4 boxes at equal steps from I to J (n = NodeSpacing, 0 counts 1).
void DrawNodeMarks(platform::Surface& canvas, int nodeSpacing, double xI, double yI, double xJ, double yJ);

}  // namespace kiv3d
