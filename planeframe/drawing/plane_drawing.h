#pragma once
// Everything the plane-frame windows, pages and printing call of the drawing and mouse editing.

#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/moment_diagram.h"
#include "planeframe/drawing/mouse_editing.h"
#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/plane_drawing_print_target.h"
#include "planeframe/drawing/plane_output.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/drawing/results_view.h"
#include "planeframe/drawing/section_lines.h"
