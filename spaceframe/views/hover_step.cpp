/*
 * Runs on each pointer move. It maps the pixel to model coordinates through the view's viewport,
 * places the cursor label and hides it. It then runs the identification that the mode in force
 * calls for, and shows the label only when the found kind suits the mode (1 member, 2 joint).
 * Plane choice and results mode return at once. The later checks are independent, so more than one
 * may run in a single move, and the last one to run decides the label.
 */
#include "spaceframe/views/hover_step.h"

#include "spaceframe/views/view_viewport.h"

namespace kiv3d {

namespace {

void ShowLabel(ViewMouseState& m, bool shown, const std::string& text)
{
    m.LabelShown = shown;
    if (shown) m.LabelText = text;
}

}  // namespace

HoverStepOutcome HoverStep(ProgramState& s, CursorPickState& p, ViewMouseState& m, GestureViewKind view, double x,
                           double y, double canvasWidth, double canvasHeight, bool toolFrameShown)
{
    HoverStepOutcome out;
    const bool plan = view == GestureViewKind::Plan;
    const Viewport& v = plan ? s.PlanViewport : s.SectionViewport;
    // Without a positive scale no mapping exists, and the label state is left unchanged.
    if (v.Scale <= 0) return out;
    const double mx = ModelX(v, x), my = ModelY(v, y);
    PlaceCursorLabel(m, x, y, canvasWidth, canvasHeight);
    // Shown again below when this move finds something to name.
    m.LabelShown = false;

    const int choice = s.PlaneChoiceSwitches[plan ? 1 : 0];
    if (choice == 1) {
        if (plan) PlanMemberAtCursor(s, p, mx, my);
        else SectionMemberAtCursor(s, p, mx, my);
        ShowLabel(m, p.HoverKind > 0, p.HoverText);
        return out;
    }
    if (s.ResultsMode == 1) {
        IdentifyElementAtCursor(s, p, view, mx, my);
        ShowLabel(m, p.HoverKind == 1, p.HoverText);
        return out;
    }
    // The view is idle only when this sum of switches and counters is 0.
    const int busy = choice + s.SelectionActive + s.MemberDrawMode + m.SelectedCount + s.ResultsMode + s.PendingCommand;
    if (s.PendingCommand == 1 || busy == 0) {
        IdentifyAtCursor(s, p, view, mx, my);
        // HoverCode is compared with kind + 10 × record. For example, member 7 gives 1 + 70 = 71,
        // so a tool list opened for 72 is hidden.
        if (toolFrameShown && p.HoverKind + 10 * s.CurrentRecord != p.HoverCode) out.HideToolFrame = true;
        ShowLabel(m, p.HoverKind >= 1, p.HoverText);
    }
    if (s.PendingCommand >= 2 && s.PendingCommand <= 4) {
        IdentifyAtCursor(s, p, view, mx, my);
        ShowLabel(m, p.HoverKind == 1, p.HoverText);
    }
    // While a joint shift's lines follow the pointer the joint found at its first click stays current.
    if (s.PendingCommand == 5 && s.PickStep == 0) {
        IdentifyAtCursor(s, p, view, mx, my);
        ShowLabel(m, p.HoverKind == 2, p.HoverText);
    }
    if (s.MemberDrawMode >= 1 && s.MemberDrawMode <= 3) {
        // A two-click gesture of the other view: this view shows nothing.
        if (s.PickStep > 0 && s.GestureView != static_cast<int>(view)) return out;
        IdentifyAtCursor(s, p, view, mx, my);
        // Drawing labels both members and joints, while move or copy by reference points labels
        // only joints.
        if (s.MemberDrawMode == 1)
            ShowLabel(m, p.HoverKind >= 1, p.HoverKind == 1 ? p.HoverText + " mid point" : p.HoverText);
        else
            ShowLabel(m, p.HoverKind == 2, p.HoverText);
    }
    return out;
}

}  // namespace kiv3d
