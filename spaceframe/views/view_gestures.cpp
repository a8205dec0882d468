/*
 * Handles press, move, release and wheel input for the plan and section drawings, turning it into
 * changes to their Viewport windows and to selection state. The state is split: pick and zoom
 * steps, selection flags and layout values live in ProgramState s_, while rubber lines, the pick
 * rectangle, pan state and pointer positions live in the mouse state m_. Press offers a pan first,
 * then a zoom-window corner, and otherwise flags the press for the edit gestures in its
 * GestureOutcome. Move tracks pointers and drags pans, zoom rectangles and window selections;
 * Release commits a pan or selection or cancels everything on a right click, and Wheel zooms
 * around the pointer.
 */
#include "spaceframe/views/view_gestures.h"

#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/views/window_selection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv3d {

namespace {

int ViewNumber(GestureViewKind view) { return static_cast<int>(view); }

// Moves the window so that its left and top edges are `left` and `top`, keeping its size in metres.
void ShiftWindowTo(Viewport& v, double left, double top)
{
    v.NewLeft = left;
    // The window size comes from the old edges before they are overwritten; Origin is the negated
    // top-left, so pixel positions are measured from the new corner.
    v.NewRight = left + (v.WindowRight - v.WindowLeft);
    v.NewTop = top;
    v.NewBottom = top + (v.WindowBottom - v.WindowTop);
    v.WindowLeft = v.NewLeft;
    v.WindowRight = v.NewRight;
    v.WindowTop = v.NewTop;
    v.WindowBottom = v.NewBottom;
    v.OriginX = -v.WindowLeft;
    v.OriginY = -v.WindowTop;
}

}  // namespace

Viewport& ViewGestures::ViewportOf(GestureViewKind view)
{
    return view == GestureViewKind::Plan ? s_.PlanViewport : s_.SectionViewport;
}

void ViewGestures::ArmZoomWindow()
{
    // Arms a two-click zoom window: step 1 set, no corner taken yet and no view claimed.
    s_.ZoomWindowStep = 1;
    s_.PickStep = 0;
    s_.GestureView = 0;
    s_.Host().ShowPrompt(
        PickLanguageText(s_, "ZOOM WINDOW ICIN 1. NOKTAYI SECIN", "SELECT 1. POINT FOR ZOOM WINDOW  "));
}

bool ViewGestures::PanPress(int button, int shift, double x, double y)
{
    if (button != MiddleButton && shift == 0) {
        // A plain non-middle press drops any pan state and leaves the press to the other handlers.
        m_.PanState = 0;
        m_.PanLineShown = false;
        return false;
    }
    // While a rubber line shows, a modified left press acts as a plain one and a middle press does nothing.
    if (m_.RubberLineShown || m_.ShiftLinesShown) return false;
    // A pan already under way swallows further presses.
    if (m_.PanState != 0) return true;
    // Only a middle-button pan shows the custom pointer; a shifted press pans without it.
    if (button == MiddleButton) m_.CustomPointer = true;
    m_.RubberStartX = x;
    m_.RubberStartY = y;
    m_.PanState = 1;
    m_.PanLineShown = true;
    m_.PanLineEndX = x;
    m_.PanLineEndY = y;
    return true;
}

void ViewGestures::CommitPan(GestureViewKind view, double x, double y)
{
    m_.PanState = 0;
    m_.PanLineShown = false;
    Viewport& v = ViewportOf(view);
    // A scale of 0 or less would make the division below meaningless, so the window stays put.
    if (v.Scale <= 0) return;
    const double dx = x - m_.RubberStartX, dy = y - m_.RubberStartY;
    // Example: dragging 50 pixels right at scale 10 pixels per metre moves the window 5 m left, so
    // the model follows the pointer.
    ShiftWindowTo(v, v.WindowLeft - dx / v.Scale, v.WindowTop - dy / v.Scale);
}

bool ViewGestures::ZoomWindowPress(GestureViewKind view, double x, double y)
{
    const int number = ViewNumber(view);
    if (s_.PickStep == 0) {
        // The first click sets both corners at the pointer and claims this view for the second
        // click.
        m_.PickRect = {x, y, x, y};
        s_.PickStep = 1;
        s_.GestureView = number;
        s_.Host().ShowPrompt(
            PickLanguageText(s_, "ZOOM WINDOW ICIN 2. NOKTAYI SECIN", "SELECT 2. POINT FOR ZOOM WINDOW  "));
        return false;
    }
    // The second corner belongs to the view that took the first.
    if (s_.PickStep != 1 || s_.GestureView != number) return false;
    m_.WindowLinesShown = false;
    double x1 = m_.PickRect[0], y1 = m_.PickRect[1], x2 = m_.PickRect[2], y2 = m_.PickRect[3];
    // Sorting the corners lets the rectangle be dragged in any direction.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A rectangle of zero width or height ends the zoom window and leaves the view as it was.
    if (x2 - x1 == 0 || y2 - y1 == 0) {
        s_.ZoomWindowStep = 0;
        s_.PickStep = 0;
        s_.Host().ClearPromptLine();
        return false;
    }
    Viewport& v = ViewportOf(view);
    // Pixel corners become model coordinates measured from the current window's left and top
    // edges.
    v.NewLeft = v.WindowLeft + x1 / v.Scale;
    v.NewRight = v.WindowLeft + x2 / v.Scale;
    v.NewTop = v.WindowTop + y1 / v.Scale;
    v.NewBottom = v.WindowTop + y2 / v.Scale;
    double w = v.NewRight - v.NewLeft, h = v.NewBottom - v.NewTop;
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    // The smaller fit keeps the whole rectangle in view, capped at LargestZoomWindowScale: a 20 m
    // by 10 m rectangle in an 800 × 600 view gives min(40, 60) = 40.
    v.Scale = std::min(LargestZoomWindowScale, std::min(v.ViewWidth / w, v.ViewHeight / h));
    v.OriginX = -v.NewLeft;
    v.OriginY = -v.NewTop;
    v.WindowLeft = v.NewLeft;
    // Right and bottom follow from the view size at the new scale, so the window covers the whole
    // view rather than only the picked rectangle.
    v.WindowRight = v.NewLeft + v.ViewWidth / v.Scale;
    v.WindowTop = v.NewTop;
    v.WindowBottom = v.NewTop + v.ViewHeight / v.Scale;
    s_.Host().ClearPromptLine();
    s_.PickStep = 0;
    s_.ZoomWindowStep = 0;
    return true;
}

GestureOutcome ViewGestures::Press(GestureViewKind view, int button, int shift, double x, double y)
{
    GestureOutcome out;
    const Viewport& v = ViewportOf(view);
    // Model coordinates are reported even when the press goes no further; a view without scale
    // reports 0.
    out.ModelX = v.Scale > 0 ? ModelX(v, x) : 0;
    out.ModelY = v.Scale > 0 ? ModelY(v, y) : 0;
    // The plan ignores presses until StartupDone is set, and only the left and middle buttons go
    // on.
    if (view == GestureViewKind::Plan && s_.StartupDone == 0) return out;
    if (button != LeftButton && button != MiddleButton) return out;
    if (s_.WindowLayout[2] == 5) s_.WindowLayout[2] = ViewNumber(view);
    // Pan has first claim, then a lone middle press stops, then an armed zoom window; anything
    // left goes to the edit gestures.
    if (PanPress(button, shift, x, y)) return out;
    if (button == MiddleButton) return out;
    if (s_.ZoomWindowStep > 0) {
        out.Redraw = ZoomWindowPress(view, x, y);
        return out;
    }
    out.ToEditGestures = true;
    return out;
}

void PlaceCursorLabel(ViewMouseState& m, double x, double y, double canvasWidth, double canvasHeight)
{
    // The label sits 10 right and 20 below the pointer, flipping to 40 left or 20 above near the
    // right or bottom edge: on an 800-wide canvas, x 760 gives 720.
    m.LabelLeft = x + 10 > canvasWidth - 40 ? x - 40 : x + 10;
    m.LabelTop = y + 20 > canvasHeight - 20 ? y - 20 : y + 20;
}

void ViewGestures::SelectionDrag(GestureViewKind view, double x, double y, double canvasWidth,
                                 double canvasHeight)
{
    // The plan reads switch 1 and the section switch 0; the drag is ignored unless the switch,
    // MemberDrawMode and PendingCommand sum to 0.
    const int choice = s_.PlaneChoiceSwitches[view == GestureViewKind::Plan ? 1 : 0];
    if (choice + s_.MemberDrawMode + s_.PendingCommand != 0) return;
    const bool starting = s_.SelectionActive == 0;
    if (starting) {
        m_.PickRect[0] = x;
        m_.PickRect[1] = y;
    }
    // Dragging up and left of the start, with SelectionTarget 0, is labelled a crossing window;
    // any other drag reads as an inside window.
    const bool crossingLook = x < m_.PickRect[0] && y < m_.PickRect[1] && s_.SelectionTarget == 0;
    m_.LabelText = crossingLook ? "Cross Window" : "Inside Window";
    PlaceCursorLabel(m_, x, y, canvasWidth, canvasHeight);
    m_.PickRect[2] = x;
    m_.PickRect[3] = y;
    if (starting) {
        s_.SelectionActive = 1;
        m_.LabelShown = true;
        m_.WindowLinesShown = true;
    }
}

GestureOutcome ViewGestures::Move(GestureViewKind view, int buttons, int shift, double x, double y,
                                  double canvasWidth, double canvasHeight)
{
    GestureOutcome out;
    if (view == GestureViewKind::Plan && s_.StartupDone == 0) return out;
    out.PointerTaken = true;
    // Each view keeps its pointer rounded to whole pixels, for the wheel to zoom around.
    const long px = std::lround(x), py = std::lround(y);
    if (view == GestureViewKind::Plan) {
        m_.PlanPointerX = px;
        m_.PlanPointerY = py;
    } else {
        m_.SectionPointerX = px;
        m_.SectionPointerY = py;
    }
    if (s_.WindowLayout[2] < 4) s_.WindowLayout[2] = ViewNumber(view);
    const Viewport& v = ViewportOf(view);
    out.ModelX = v.Scale > 0 ? ModelX(v, x) : 0;
    out.ModelY = v.Scale > 0 ? ModelY(v, y) : 0;

    // While a pan is under way, a shifted move or a middle drag only moves the pan line's end; the
    // window shifts on release.
    if ((shift != 0 || buttons == MiddleButton) && m_.PanState > 0) {
        m_.PanState = 2;
        m_.PanLineEndX = x;
        m_.PanLineEndY = y;
        return out;
    }
    // A move with no button, no modifier and no pending command clears the custom pointer and the
    // pan line.
    if (buttons == 0 && shift == 0 && s_.PendingCommand == 0) {
        m_.CustomPointer = false;
        m_.PanLineShown = false;
    }
    // During the second step of a zoom window in the view that took the first corner, moves only
    // stretch the rectangle, marking its lines shown only when the corner moved.
    if (s_.ZoomWindowStep > 0 && s_.PickStep == 1 && s_.GestureView == ViewNumber(view)) {
        if (x != m_.PickRect[2] || y != m_.PickRect[3]) {
            m_.WindowLinesShown = true;
            m_.PickRect[2] = x;
            m_.PickRect[3] = y;
        }
        return out;
    }
    out.ReadOut = true;
    // Window selection drags only in data mode, with the left button alone and WindowSelectOn 1.
    if (s_.ResultsMode == 0 && buttons == LeftButton && s_.WindowSelectOn == 1)
        SelectionDrag(view, x, y, canvasWidth, canvasHeight);
    return out;
}

void ViewGestures::CancelAll(GestureViewKind view)
{
    // Clears picks, zoom window, pending command and member drawing, hides every rubber line and
    // label, resets this view's plane switch, and clears the selection only when something was
    // selected.
    s_.PickStep = 0;
    s_.ZoomWindowStep = 0;
    s_.PendingCommand = 0;
    s_.MemberDrawMode = 0;
    m_.PolyCopyOn = 0;
    m_.WindowLinesShown = false;
    m_.RubberLineShown = false;
    m_.ShiftLinesShown = false;
    m_.LabelShown = false;
    s_.PlaneChoiceSwitches[view == GestureViewKind::Plan ? 1 : 0] = 0;
    CancelPendingCommand(s_);
    if (m_.SelectedCount > 0) {
        ClearSelection(s_);
        m_.SelectedCount = 0;
    }
}

GestureOutcome ViewGestures::Release(GestureViewKind view, int button, int shift, double x, double y)
{
    (void)shift;
    GestureOutcome out;
    const Viewport& v = ViewportOf(view);
    out.ModelX = v.Scale > 0 ? ModelX(v, x) : 0;
    out.ModelY = v.Scale > 0 ? ModelY(v, y) : 0;
    m_.CustomPointer = false;
    // A pan, even one that never moved, is committed and ends the release.
    if (m_.PanState >= 1) {
        CommitPan(view, x, y);
        out.Redraw = true;
        return out;
    }
    if (button == LeftButton && s_.SelectionActive == 1) {
        s_.SelectionActive = 0;
        m_.LabelShown = false;
        m_.WindowLinesShown = false;
        const SelectionResult r = view == GestureViewKind::Plan ? PlanWindowSelect(s_, m_.PickRect)
                                                                 : SectionWindowSelect(s_, m_.PickRect);
        m_.SelectedCount = r.SelectedCount;
        m_.LastSelected = r.LastSelected;
        out.SelectionMade = true;
        // A window of zero width or height, or one that selected nothing, opens no tool list;
        // otherwise the list kind follows SelectionTarget.
        if (m_.PickRect[2] != m_.PickRect[0] && m_.PickRect[3] != m_.PickRect[1] && r.SelectedCount > 0)
            out.ToolListKind = s_.SelectionTarget == 1 ? 5 : 4;
        return out;
    }
    if (button == RightButton) {
        CancelAll(view);
        // In data mode the window identifies what lies under the pointer and opens its list.
        out.ContextHover = s_.ResultsMode == 0;
    }
    return out;
}

GestureOutcome ViewGestures::Wheel(GestureViewKind view, int rotation, int keyState)
{
    GestureOutcome out;
    // No wheel zoom during a zoom window or pan, and without keyState 4 only the view recorded in
    // WindowLayout[2] zooms.
    if (s_.ZoomWindowStep > 0 || m_.PanState > 0) return out;
    if (keyState != 4 && s_.WindowLayout[2] != ViewNumber(view)) return out;
    Viewport& v = ViewportOf(view);
    if (rotation == 0 || v.Scale <= 0) return out;
    // A positive rotation divides the scale by WheelZoomFactor and a negative one multiplies it,
    // each stopped at its limit.
    if (rotation > 0 && v.Scale < WheelZoomOutLimit) return out;
    if (rotation < 0 && v.Scale > WheelZoomInLimit) return out;
    const bool plan = view == GestureViewKind::Plan;
    const double px = static_cast<double>(plan ? m_.PlanPointerX : m_.SectionPointerX);
    const double py = static_cast<double>(plan ? m_.PlanPointerY : m_.SectionPointerY);
    // The model point under the pointer, measured from the window's left and top edges.
    const double xc = px / v.Scale + v.WindowLeft;
    const double tc = py / v.Scale + v.WindowTop;
    // The rubber line's fixed end keeps its model point.
    const double fixedX = ModelX(v, s_.PickPointsX[1]), fixedY = ModelY(v, s_.PickPointsY[1]);
    v.Scale = rotation < 0 ? v.Scale * WheelZoomFactor : v.Scale / WheelZoomFactor;
    // The point under the pointer stays put: pointer x 200 at scale 10 with left 5 gives xc 25; at
    // scale 20 the new left is 25 − 10 = 15, and 200 pixels still lands on 25.
    v.NewLeft = xc - px / v.Scale;
    v.NewTop = tc - py / v.Scale;
    v.NewRight = v.NewLeft + v.ViewWidth / v.Scale;
    v.NewBottom = v.NewTop + v.ViewHeight / v.Scale;
    v.WindowLeft = v.NewLeft;
    v.WindowRight = v.NewRight;
    v.WindowTop = v.NewTop;
    v.WindowBottom = v.NewBottom;
    v.OriginX = -v.NewLeft;
    v.OriginY = -v.NewTop;
    // The rubber line's fixed end moves to the pixel where its model point now shows.
    if (m_.RubberLineShown) {
        s_.PickPointsX[1] = static_cast<float>(PixelX(v, fixedX));
        s_.PickPointsY[1] = static_cast<float>(PixelY(v, fixedY));
    }
    out.Redraw = true;
    return out;
}

}  // namespace kiv3d
