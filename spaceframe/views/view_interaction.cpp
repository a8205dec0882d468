/*
 * Routes each plan and section canvas event first through the ViewGestures state machine, then to
 * the edit gestures or the hover step as the returned outcome asks, and last refreshes the cursor
 * label and the overlay lines. Overlay lines are drawn by inverting pixels, so shown_ records per
 * view exactly which lines are inverted now: a line is erased by inverting it again, and every
 * full repaint must empty the record because the new picture carries none of them. Tool-list rows
 * and outcome flags become model changes, tool lists and the window requests made through Actions.
 */
#include "spaceframe/views/view_interaction.h"

#include "platform/qt/input_events.h"
#include "spaceframe/model/end_results.h"
#include "spaceframe/views/hover_step.h"
#include "spaceframe/views/plan_section_views.h"
#include "spaceframe/views/pointer_readout.h"
#include "spaceframe/views/view_tool_list.h"

#include <cmath>

namespace kiv3d {

namespace {

// Index into shown_: the plan's lines are kept in slot 0, and any other view maps to slot 1.
std::size_t Slot(GestureViewKind view) { return view == GestureViewKind::Plan ? 0 : 1; }
ViewWindow WindowOf(GestureViewKind view)
{
    return view == GestureViewKind::Plan ? ViewWindow::Plan : ViewWindow::Section;
}
// Rounds to the nearest whole pixel with halves away from zero, so 10.5 gives 11 and -2.5 gives
// -3; every overlay end point passes through it, so the same doubles always give equal lines for
// the comparison in ShowOverlays.
int Px(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// gestures_ and edits_ get references to mouse_ and pick_, which are declared before them and so
// are built first.
ViewInteraction::ViewInteraction(ProgramState& s, PlanSectionViews& views)
    : s_(s), views_(views), gestures_(s, mouse_), edits_(s, mouse_, pick_)
{
}

void ViewInteraction::Attach(PlanSectionPane& pane)
{
    const GestureViewKind view = pane.IsPlan() ? GestureViewKind::Plan : GestureViewKind::Section;
    // The newly attached canvas carries none of the lines recorded for this view, so its record
    // starts empty.
    shown_[Slot(view)].clear();
    platform::Window& canvas = pane.Canvas();
    // Each handler captures this, so this object must outlive the canvas and the tool frame it
    // hooks.
    canvas.onMouseDown = [this, view](platform::MouseEvent& e) { Press(view, e); };
    canvas.onMouseMove = [this, view](platform::MouseEvent& e) { Move(view, e); };
    canvas.onMouseUp = [this, view](platform::MouseEvent& e) { Release(view, e); };
    canvas.onMouseWheel = [this, view](platform::WheelEvent& e) { Wheel(view, e); };
    ViewToolFrame& frame = pane.ToolFrame();
    frame.RowPressed = [this, view](int row) { ToolRowPressed(view, row); };
    frame.LoadsCopyClicked = [this](int value) {
        // Any value other than 1 stores 0.
        s_.CopyWithLoads = static_cast<std::uint8_t>(value == 1 ? 1 : 0);
    };
    frame.AutoHidden = [this] { ToolListAutoHidden(s_); };
}

PlanSectionPane* ViewInteraction::PaneOf(GestureViewKind view)
{
    PlanSectionPane* pane = view == GestureViewKind::Plan ? views_.Plan() : views_.Section();
    // A pane that exists but is not loaded counts as absent, so callers draw nothing on it.
    return pane && pane->Loaded() ? pane : nullptr;
}

void ViewInteraction::Redraw(GestureViewKind view)
{
    // A redraw paints a new picture: the overlay lines on the old one are gone with it.
    shown_[Slot(view)].clear();
    if (view == GestureViewKind::Plan) views_.PlanRedraw();
    else views_.SectionCurrentPicture();
}

void ViewInteraction::HideOverlays(GestureViewKind view)
{
    PlanSectionPane* pane = PaneOf(view);
    std::vector<OverlayLine>& shown = shown_[Slot(view)];
    // Without a pane the lines cannot be inverted back, but the record is still emptied so they
    // are never inverted later on another picture.
    if (pane)
        for (const OverlayLine& l : shown) pane->CanvasSurface().invertLine(l.X1, l.Y1, l.X2, l.Y2);
    shown.clear();
}

void ViewInteraction::ShowOverlays(GestureViewKind view, double pointerX, double pointerY)
{
    std::vector<OverlayLine> wanted;
    if (mouse_.PanLineShown)
        wanted.push_back({Px(mouse_.RubberStartX), Px(mouse_.RubberStartY), Px(mouse_.PanLineEndX),
                          Px(mouse_.PanLineEndY)});
    // The view owns the gesture when no view has claimed it (GestureView 0) or this view did; the
    // window edges also show in the other view while a selection is active.
    const bool owner = s_.GestureView == 0 || s_.GestureView == static_cast<int>(view);
    if (mouse_.WindowLinesShown && (owner || s_.SelectionActive == 1)) {
        const auto& r = mouse_.PickRect;
        // With PickRect {10.4, 20.6, 50, 80} the corners round to (10, 21) and (50, 80), giving
        // edges y=21 and y=80 from x=10 to 50, and x=10 and x=50 from y=21 to 80.
        const int x1 = Px(r[0]), y1 = Px(r[1]), x2 = Px(r[2]), y2 = Px(r[3]);
        wanted.push_back({x1, y1, x2, y1});
        wanted.push_back({x1, y2, x2, y2});
        wanted.push_back({x1, y1, x1, y2});
        wanted.push_back({x2, y1, x2, y2});
    }
    if (mouse_.RubberLineShown && owner)
        wanted.push_back({Px(s_.PickPointsX[1]), Px(s_.PickPointsY[1]), Px(pointerX), Px(pointerY)});
    if (mouse_.ShiftLinesShown)
        for (const ShiftLineAnchor& a : edits_.ShiftLines())
            wanted.push_back({Px(a.X), Px(a.Y), Px(pointerX), Px(pointerY)});
    // When nothing changed, erasing and inverting again would end on the same picture, so the work
    // is skipped.
    if (wanted == shown_[Slot(view)]) return;
    // Old lines are inverted back before the new ones go on; inverting new lines over old ones
    // that overlap would cancel the shared pixels.
    HideOverlays(view);
    PlanSectionPane* pane = PaneOf(view);
    if (!pane) return;
    for (const OverlayLine& l : wanted) pane->CanvasSurface().invertLine(l.X1, l.Y1, l.X2, l.Y2);
    shown_[Slot(view)] = wanted;
}

void ViewInteraction::ShowLabel(GestureViewKind view)
{
    for (const GestureViewKind v : {GestureViewKind::Plan, GestureViewKind::Section}) {
        PlanSectionPane* pane = PaneOf(v);
        if (!pane) continue;
        // At most one label shows: the event view's, when LabelShown is set; the other view's
        // label is hidden.
        if (v == view && mouse_.LabelShown)
            pane->Label().Show(mouse_.LabelText, Px(mouse_.LabelLeft), Px(mouse_.LabelTop));
        else
            pane->Label().Hide();
    }
}

void ViewInteraction::ShowReadout(GestureViewKind view, double x, double y)
{
    const PointerReadout r = ReadPointer(s_, view, x, y);
    // An empty X read-out leaves both the host coordinates and the other view's marker untouched.
    if (r.X.empty()) return;
    s_.Host().ShowCoordinates(r.X, r.Y, r.Z);
    const GestureViewKind other = view == GestureViewKind::Plan ? GestureViewKind::Section : GestureViewKind::Plan;
    if (PlanSectionPane* pane = PaneOf(other)) {
        if (r.MarkOtherView) pane->Marker().Show(r.MarkerLeft, r.MarkerTop);
        else pane->Marker().Hide();
    }
}

void ViewInteraction::HidePointMarkers()
{
    for (const GestureViewKind v : {GestureViewKind::Plan, GestureViewKind::Section})
        if (PlanSectionPane* pane = PaneOf(v)) pane->Marker().Hide();
}

void ViewInteraction::ModelChanged()
{
    // Results end first and then every view redraws; both records are emptied because the
    // repainted pictures carry no inverted lines.
    EndResults(s_);
    s_.Host().RedrawAllViews();
    shown_[0].clear();
    shown_[1].clear();
}

void ViewInteraction::EditOutcome(GestureViewKind view, const EditPressOutcome& edit, double x, double y)
{
    // The steps run in a fixed order: plane choice, model change with its redraw, tool list, then
    // the windows asked of Actions, each skipped when its action is unset.
    if (edit.PlaneChoiceMember > 0) views_.PlaneChosenByMember(WindowOf(view), edit.PlaneChoiceMember);
    if (edit.ModelChanged) ModelChanged();
    if (edit.ToolListKind > 0) ShowToolList(view, edit.ToolListKind, x, y);
    if (edit.MemberResults > 0 && Actions.ShowMemberResults) Actions.ShowMemberResults(edit.MemberResults);
    if (edit.MemberSheet && Actions.ShowSheet) Actions.ShowSheet(13);
    if (edit.JointSheet && Actions.ShowSheet) Actions.ShowSheet(15);
}

void ViewInteraction::ShowToolList(GestureViewKind view, int kind, double x, double y)
{
    PlanSectionPane* pane = PaneOf(view);
    // Kinds outside 1 to 5 and unloaded panes open nothing.
    if (!pane || kind < 1 || kind > 5) return;
    // The selection lists (kinds 4 and 5) show in one view at a time, so the other view's frame is
    // hidden first.
    if (kind >= 4) {
        const GestureViewKind other = view == GestureViewKind::Plan ? GestureViewKind::Section : GestureViewKind::Plan;
        if (PlanSectionPane* o = PaneOf(other)) o->ToolFrame().Hide();
    }
    pane->ToolFrame().Show(kind, ToolListFor(s_, pick_, view, kind), s_.CopyWithLoads, Px(x), Px(y));
}

void ViewInteraction::HideToolFrames()
{
    for (const GestureViewKind v : {GestureViewKind::Plan, GestureViewKind::Section})
        if (PlanSectionPane* pane = PaneOf(v)) pane->ToolFrame().Hide();
}

void ViewInteraction::ToolRowPressed(GestureViewKind view, int row)
{
    PlanSectionPane* pane = PaneOf(view);
    if (!pane) return;
    ViewToolFrame& frame = pane->ToolFrame();
    const int kind = frame.Kind();
    // Rows count from 1 and the list from 0. A row whose text holds "Loads Copy" leaves the list
    // open; any other row closes it before its action runs.
    if (frame.List().list(row - 1).find("Loads Copy") == std::string::npos) frame.Hide();
    const ToolListAction a = RunToolListRow(s_, pick_, mouse_, view, kind, row);
    // The check box is refreshed from CopyWithLoads, which the row may have changed.
    frame.SetLoadsCopy(s_.CopyWithLoads);
    if (a.ShiftStarted) edits_.SetShiftLines(a.ShiftLines);
    const bool plan = view == GestureViewKind::Plan;
    // A row press carries no canvas point, so the view's last stored pointer position is used for
    // the second end and the overlays.
    const double pointerX = static_cast<double>(plan ? mouse_.PlanPointerX : mouse_.SectionPointerX);
    const double pointerY = static_cast<double>(plan ? mouse_.PlanPointerY : mouse_.SectionPointerY);
    if (a.SecondPickReady) {
        // The chosen joint is the second end: the click is finished where the pointer last was.
        EditPressOutcome edit;
        edits_.PlaceSecondEnd(view, pointerX, pointerY, edit);
        EditOutcome(view, edit, pointerX, pointerY);
    }
    if (a.ModelChanged) ModelChanged();
    if (a.MemberSheet && Actions.ShowSheet) Actions.ShowSheet(13);
    if (a.JointSheet && Actions.ShowSheet) Actions.ShowSheet(15);
    if (a.SelectedMembersSheet && Actions.ShowSelectedMembersSheet) Actions.ShowSelectedMembersSheet();
    if (a.SelectedJointsSheet && Actions.ShowSelectedJointsSheet) Actions.ShowSelectedJointsSheet();
    if (a.MemberLoads && Actions.ShowMemberLoads) Actions.ShowMemberLoads();
    if (a.SelectionFilter) {
        frame.Hide();
        if (Actions.ShowSelectionFilter) Actions.ShowSelectionFilter();
        // The list comes back as it was when the dialog has closed.
        if (PaneOf(view)) frame.Frame().window().setVisible(true);
    }
    // The cursor label is hidden after any row, then the overlays are refreshed at the last
    // pointer position.
    mouse_.LabelShown = false;
    ShowLabel(view);
    ShowOverlays(view, pointerX, pointerY);
}

void ViewInteraction::Press(GestureViewKind view, const platform::MouseEvent& e)
{
    const GestureOutcome out = gestures_.Press(view, e.button, e.shift, e.x, e.y);
    // The gesture's redraw comes before the edit gestures and the overlays, so new lines are
    // inverted on the fresh picture after the record was emptied.
    if (out.Redraw) Redraw(view);
    if (out.ToEditGestures) EditOutcome(view, edits_.LeftPress(view, e.x, e.y), e.x, e.y);
    ShowLabel(view);
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Move(GestureViewKind view, const platform::MouseEvent& e)
{
    PlanSectionPane* pane = PaneOf(view);
    // With no loaded pane the gestures get a 0 by 0 canvas.
    const double w = pane ? pane->Canvas().width() : 0, h = pane ? pane->Canvas().height() : 0;
    const GestureOutcome out = gestures_.Move(view, e.button, e.shift, e.x, e.y, w, h);
    if (out.PointerTaken && pane) pane->Marker().Hide();
    if (out.ReadOut) ShowReadout(view, e.x, e.y);
    // Hover identification runs only with no pan under way, no active selection and no button
    // held; e.button here is the mask of held buttons.
    if (mouse_.PanState == 0 && s_.SelectionActive == 0 && e.button == 0) {
        const HoverStepOutcome hover =
            HoverStep(s_, pick_, mouse_, view, e.x, e.y, w, h, pane && pane->ToolFrame().Visible());
        if (hover.HideToolFrame && pane) pane->ToolFrame().Hide();
    }
    ShowLabel(view);
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Release(GestureViewKind view, const platform::MouseEvent& e)
{
    const GestureOutcome out = gestures_.Release(view, e.button, e.shift, e.x, e.y);
    if (out.Redraw) Redraw(view);
    // A finished selection marks items in both views, so both repaint and both records are
    // emptied.
    if (out.SelectionMade) {
        shown_[0].clear();
        shown_[1].clear();
        views_.RedrawPlanAndSection();
    }
    // Only the selection lists (4 and 5) open here; the member and joint lists come through
    // ContextHover below.
    if (out.ToolListKind >= 4) ShowToolList(view, out.ToolListKind, e.x, e.y);
    // A right release that did not redraw hides this view's tool frame; running before
    // ContextHover lets the list that block opens stay open.
    if (e.button == RightButton && !out.Redraw) {
        if (PlanSectionPane* pane = PaneOf(view)) pane->ToolFrame().Hide();
    }
    if (out.ContextHover) {
        IdentifyAtCursor(s_, pick_, view, out.ModelX, out.ModelY);
        views_.RedrawPlanAndSection();
        shown_[0].clear();
        shown_[1].clear();
        // HoverKind 1 opens list 2 (member) and HoverKind 2 opens list 3 (joint), and only while
        // CurrentRecord is positive.
        if (s_.CurrentRecord > 0 && (pick_.HoverKind == 1 || pick_.HoverKind == 2))
            ShowToolList(view, pick_.HoverKind == 1 ? 2 : 3, e.x, e.y);
    }
    ShowLabel(view);
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Wheel(GestureViewKind view, const platform::WheelEvent& e)
{
    // Turning the wheel away from the user zooms in.
    const int rotation = e.delta > 0 ? -1 : e.delta < 0 ? 1 : 0;
    // keyState 0 passes no modifier that forces a zoom of a view other than the active one; a
    // delta of 0 passes rotation 0.
    const GestureOutcome out = gestures_.Wheel(view, rotation, 0);
    if (out.Redraw) {
        Redraw(view);
        const bool plan = view == GestureViewKind::Plan;
        // The wheel position is not used: the overlays go back at the view's last stored pointer,
        // on the picture Redraw just repainted.
        ShowOverlays(view, plan ? mouse_.PlanPointerX : mouse_.SectionPointerX,
                     plan ? mouse_.PlanPointerY : mouse_.SectionPointerY);
    }
}

}  // namespace kiv3d
