#pragma once
// The data-input picture of the plane frame: grid and axes, members as section bands with centre lines
// and division marks, joints with numbers and supports, the loads of the chosen load case, snap crosses.

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Redraws the whole canvas in the data-input view and enables the analysis button exactly when the
// model has joints and members. Before the first fit (ViewScale 0) only the button is set.
void DrawModelView(PlaneProgramState& s, PlaneCanvasHost& host);

// The snap crosses of grid snapping (SnapOn), over the quarter X ≥ 0, Y ≥ 0 of the canvas.
void DrawSnapGrid(PlaneProgramState& s, PlaneCanvas& canvas);

}  // namespace kiv1
