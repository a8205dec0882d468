#pragma once
// Connects the plan and section canvases to the mouse logic: their press, move, release and wheel events
// go to the gesture state machine, the hover and the edit gestures, and the overlay lines they ask for are
// drawn inverted over the picture (drawing them twice restores it).

#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/edit_gestures.h"
#include "spaceframe/views/view_gestures.h"

#include <array>
#include <functional>
#include <vector>

namespace platform {
struct MouseEvent;
struct WheelEvent;
}  // namespace platform

namespace kiv3d {

class PlanSectionPane;
class PlanSectionViews;

// What the views ask of the program's other windows; an empty one does nothing.
struct ViewWindowActions {
    std::function<void(int kind)> ShowSheet;  // 13 the member page, 15 the joint page, for CurrentRecord
    std::function<void()> ShowSelectedMembersSheet;
    std::function<void()> ShowSelectedJointsSheet;
    std::function<void()> ShowSelectionFilter;  // modal: returns when the dialog has closed
    std::function<void()> ShowMemberLoads;      // the member-loads editor for the selected members
    std::function<void(int element)> ShowMemberResults;
};

class ViewInteraction {
public:
    ViewInteraction(ProgramState& s, PlanSectionViews& views);

    ViewWindowActions Actions;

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

    // Opens list `kind` (1 to 5) of the view's tool frame next to canvas point (x, y).
    void ShowToolList(GestureViewKind view, int kind, double x, double y);
    // Runs row `row` (from 1) of the list the view's tool frame shows.
    void ToolRowPressed(GestureViewKind view, int row);
    // Hides both views' tool frames (the selection was cleared).
    void HideToolFrames();
    // Hides both views' point markers.
    void HidePointMarkers();

private:
    struct OverlayLine {
        int X1, Y1, X2, Y2;
        friend bool operator==(const OverlayLine&, const OverlayLine&) = default;
    };
    PlanSectionPane* PaneOf(GestureViewKind view);
    void Redraw(GestureViewKind view);
    void ShowLabel(GestureViewKind view);
    // The coordinate read-outs and the other view's point marker for a move to canvas pixel (x, y).
    void ShowReadout(GestureViewKind view, double x, double y);
    void EditOutcome(GestureViewKind view, const EditPressOutcome& edit, double x, double y);
    // An edit or deletion changed the model: the results end and every view redraws.
    void ModelChanged();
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
