#pragma once
// The results-mode picture: with the displacement display on, the deformed shape of the chosen loading
// (undeformed elements and one cubic curve per element through its displaced ends); otherwise the
// members with their section lines and loads. Lines, boxes, circles and texts go through OutputLine,
// OutputCircle and DrawTextItem, so that they reach the page while a report prints the drawing.

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void DrawResultsView(PlaneProgramState& s, PlaneCanvasHost& host);

}  // namespace kiv1
