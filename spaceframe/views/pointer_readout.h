#pragma once
// What a pointer move over the plan or section canvas shows outside the view itself: the model coordinates
// in the main window's read-outs, and the marker at the same point in the other view when that is open.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view_gestures.h"

#include <string>

namespace kiv3d {

struct PointerReadout {
    std::string X, Y, Z;  // the read-outs' texts: "X=" and the value to the millimetre, and so on
    bool MarkOtherView = false;
    int MarkerLeft = 0, MarkerTop = 0;  // the marker's top left corner on the other view's canvas (pixels)
};

// Pixels the marker's top left corner lies left of and above the point it marks.
inline constexpr int PointMarkerOffset = 3;

// The read-out of the pointer at canvas pixel (x, y) of `view`. In the plan the point is (X, Y) with the
// plan level's height at it; in the section view it is (h, Z) with the section line's across coordinate,
// and while a member is drawn the read-out gives h and Z from the first point picked. The marker goes to
// the other view's pixel of the pointer's point when that view is open and fitted.
PointerReadout ReadPointer(const ProgramState& s, GestureViewKind view, double x, double y);

}  // namespace kiv3d
