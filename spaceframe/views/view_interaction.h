#pragma once
// Connects the plan and section canvases to the mouse logic: their press, move, release and wheel events
// go to the gesture state machine, the hover and the edit gestures, and the overlay lines they ask for are
// drawn inverted over the picture (drawing them twice restores it).

#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/edit_gestures.h"
#include "spaceframe/views/view_gestures.h"

#include <array>
#include <vector>

namespace platform {
struct MouseEvent;
struct WheelEvent;
}  // namespace platform

namespace kiv3d {

class PlanSectionPane;
class PlanSectionViews;

class ViewInteraction {
public:
    ViewInteraction(ProgramState& s, PlanSectionViews& views);

    // Takes the mouse events of the pane's canvas.
    void Attach(PlanSectionPane& pane);

    ViewMouseState& Mouse() { return mouse_; }
    CursorPickState& Pick() { return pick_; }
    ViewGestures& Gestures() { return gestures_; }

    // The handlers the canvases call (public for the tests that drive them without a window).
    void Press(GestureViewKind view, const platform::MouseEvent& e);
    void Move(GestureViewKind view, const platform::MouseEvent& e);
    void Release(GestureViewKind view, const platform::MouseEvent& e);
    void Wheel(GestureViewKind view, const platform::WheelEvent& e);

private:
    struct OverlayLine {
        int X1, Y1, X2, Y2;
        friend bool operator==(const OverlayLine&, const OverlayLine&) = default;
    };
    PlanSectionPane* PaneOf(GestureViewKind view);
    void Redraw(GestureViewKind view);
    void Hover(GestureViewKind view, double x, double y, double modelX, double modelY);
    void ShowOverlays(GestureViewKind view, double pointerX, double pointerY);
    void HideOverlays(GestureViewKind view);

    ProgramState& s_;
    PlanSectionViews& views_;
    ViewMouseState mouse_;
    CursorPickState pick_;
    ViewGestures gestures_;
    ViewEditGestures edits_;
    std::array<std::vector<OverlayLine>, 2> shown_;  // lines inverted on the plan [0] and section [1]
};

}  // namespace kiv3d
