#pragma once
// The hover of one pointer move over the plan or section canvas: which identification runs for the mode and
// command in force (plane choice, results, idle, a pending command, member drawing, a move or copy by
// reference points), and whether the cursor label shows what it found, with its text and place.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/view_gestures.h"

namespace kiv3d {

struct HoverStepOutcome {
    // The open tool list names something else than what now lies under the pointer: hide it.
    bool HideToolFrame = false;
};

// (x, y) is the canvas pixel; the label's state goes to m.LabelShown, LabelText, LabelLeft and LabelTop.
HoverStepOutcome HoverStep(ProgramState& s, CursorPickState& p, ViewMouseState& m, GestureViewKind view, double x,
                           double y, double canvasWidth, double canvasHeight, bool toolFrameShown);

}  // namespace kiv3d
