#pragma once
// The bending-moment diagram of the chosen loading. It fits itself into the canvas on every call and
// writes the view it used into ViewScale, ViewOrigin and ViewWindow (not SavedView).

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void DrawMomentDiagram(PlaneProgramState& s, PlaneCanvasHost& host);

}  // namespace kiv1
