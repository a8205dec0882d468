#pragma once
// The bending-moment diagram of the chosen loading.

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Fits the diagram into the canvas, writing the view it used into ViewScale, ViewOrigin and ViewWindow
// (not SavedView), and draws it.
void DrawMomentDiagram(PlaneProgramState& s, PlaneCanvasHost& host);

// Draws the diagram in the current view, as the user has panned or zoomed it.
void RedrawMomentDiagram(PlaneProgramState& s, PlaneCanvasHost& host);

}  // namespace kiv1
