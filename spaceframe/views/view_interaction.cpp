#include "spaceframe/views/view_interaction.h"

#include "platform/qt/input_events.h"
#include "spaceframe/views/plan_section_views.h"

#include <cmath>

namespace kiv3d {

namespace {

std::size_t Slot(GestureViewKind view) { return view == GestureViewKind::Plan ? 0 : 1; }
ViewWindow WindowOf(GestureViewKind view)
{
    return view == GestureViewKind::Plan ? ViewWindow::Plan : ViewWindow::Section;
}
int Px(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

ViewInteraction::ViewInteraction(ProgramState& s, PlanSectionViews& views)
    : s_(s), views_(views), gestures_(s, mouse_), edits_(s, mouse_, pick_)
{
}

void ViewInteraction::Attach(PlanSectionPane& pane)
{
    const GestureViewKind view = pane.IsPlan() ? GestureViewKind::Plan : GestureViewKind::Section;
    shown_[Slot(view)].clear();
    platform::Window& canvas = pane.Canvas();
    canvas.onMouseDown = [this, view](platform::MouseEvent& e) { Press(view, e); };
    canvas.onMouseMove = [this, view](platform::MouseEvent& e) { Move(view, e); };
    canvas.onMouseUp = [this, view](platform::MouseEvent& e) { Release(view, e); };
    canvas.onMouseWheel = [this, view](platform::WheelEvent& e) { Wheel(view, e); };
}

PlanSectionPane* ViewInteraction::PaneOf(GestureViewKind view)
{
    PlanSectionPane* pane = view == GestureViewKind::Plan ? views_.Plan() : views_.Section();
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
    const bool owner = s_.GestureView == 0 || s_.GestureView == static_cast<int>(view);
    if (mouse_.WindowLinesShown && (owner || s_.SelectionActive == 1)) {
        const auto& r = mouse_.PickRect;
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
    if (wanted == shown_[Slot(view)]) return;
    HideOverlays(view);
    PlanSectionPane* pane = PaneOf(view);
    if (!pane) return;
    for (const OverlayLine& l : wanted) pane->CanvasSurface().invertLine(l.X1, l.Y1, l.X2, l.Y2);
    shown_[Slot(view)] = wanted;
}

void ViewInteraction::Hover(GestureViewKind view, double x, double y, double modelX, double modelY)
{
    if (s_.PlaneChoiceSwitches[view == GestureViewKind::Plan ? 1 : 0] == 1) {
        if (view == GestureViewKind::Plan) PlanMemberAtCursor(s_, pick_, modelX, modelY);
        else SectionMemberAtCursor(s_, pick_, modelX, modelY);
    } else if (s_.ResultsMode == 1) {
        IdentifyElementAtCursor(s_, pick_, view, modelX, modelY);
    } else if (!(s_.PendingCommand == 5 && s_.PickStep != 0)) {
        // While a joint shift's lines follow the pointer the joint found at its first click stays current.
        IdentifyAtCursor(s_, pick_, view, modelX, modelY);
    }
    (void)x;
    (void)y;
}

void ViewInteraction::Press(GestureViewKind view, const platform::MouseEvent& e)
{
    const GestureOutcome out = gestures_.Press(view, e.button, e.shift, e.x, e.y);
    if (out.Redraw) Redraw(view);
    if (out.ToEditGestures) {
        const EditPressOutcome edit = edits_.LeftPress(view, e.x, e.y);
        if (edit.PlaneChoiceMember > 0) views_.PlaneChosenByMember(WindowOf(view), edit.PlaneChoiceMember);
        if (edit.ModelChanged) {
            s_.Host().RedrawAllViews();
            shown_[0].clear();
            shown_[1].clear();
        }
    }
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Move(GestureViewKind view, const platform::MouseEvent& e)
{
    PlanSectionPane* pane = PaneOf(view);
    const double w = pane ? pane->Canvas().width() : 0, h = pane ? pane->Canvas().height() : 0;
    const GestureOutcome out = gestures_.Move(view, e.button, e.shift, e.x, e.y, w, h);
    if (mouse_.PanState == 0 && s_.SelectionActive == 0 && e.button == 0) Hover(view, e.x, e.y, out.ModelX, out.ModelY);
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Release(GestureViewKind view, const platform::MouseEvent& e)
{
    const GestureOutcome out = gestures_.Release(view, e.button, e.shift, e.x, e.y);
    if (out.Redraw) Redraw(view);
    if (out.SelectionMade) {
        shown_[0].clear();
        shown_[1].clear();
        views_.RedrawPlanAndSection();
    }
    if (out.ContextHover) {
        IdentifyAtCursor(s_, pick_, view, out.ModelX, out.ModelY);
        views_.RedrawPlanAndSection();
        shown_[0].clear();
        shown_[1].clear();
    }
    ShowOverlays(view, e.x, e.y);
}

void ViewInteraction::Wheel(GestureViewKind view, const platform::WheelEvent& e)
{
    // Turning the wheel away from the user zooms in.
    const int rotation = e.delta > 0 ? -1 : e.delta < 0 ? 1 : 0;
    const GestureOutcome out = gestures_.Wheel(view, rotation, 0);
    if (out.Redraw) {
        Redraw(view);
        const bool plan = view == GestureViewKind::Plan;
        ShowOverlays(view, plan ? mouse_.PlanPointerX : mouse_.SectionPointerX,
                     plan ? mouse_.PlanPointerY : mouse_.SectionPointerY);
    }
}

}  // namespace kiv3d
