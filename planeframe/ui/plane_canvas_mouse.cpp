/*
 * Turns mouse and wheel events on the drawing canvas into changes of the shared PlaneProgramState
 * and calls on the window controls, the canvas host and the main commands. The state's PanState,
 * ZoomWindowMode, PickStep, MemberDrawState, PendingCommand and ResultsMode fields decide which
 * gesture a press, move or release belongs to. MouseDown starts pans and moves multi-click picks
 * forward; MouseMove draws pan lines, zoom rectangles, rubber bands, the hover label and the
 * coordinate read-out. MouseUp ends a pan or opens a context menu, and menuRecord_ keeps that
 * menu's record for the item methods. Every view change goes through SetViewWindow and ends with
 * RedrawCurrentMode.
 */
#include "planeframe/ui/plane_canvas_mouse.h"

#include <algorithm>
#include <utility>

#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/mouse_editing.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/ui/plane_command_table.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

// Events are compared with == against these codes, so an event that reports two buttons at once
// matches none of them.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

// ViewWindow's slots: left, right, top, bottom (metres, top and bottom as negated Y).
constexpr int X1 = 0, X2 = 1, Y1 = 2, Y2 = 3;

// Keeps ViewOrigin equal to the negated left and top of the window, so the two never disagree
// after a pan or zoom.
void SetViewWindow(PlaneProgramState& s, double x1, double x2, double y1, double y2)
{
    s.ViewWindow = {x1, x2, y1, y2};
    s.ViewOrigin = {-x1, -y1};
}

}  // namespace

bool DeletePlaneMember(PlaneProgramState& s, int member)
{
    // Members are numbered from 1; row 0 is never touched.
    if (member < 1 || member > s.MemberCount) return false;
    // For example, with MemberCount 5, deleting member 2 copies rows 3..5 into rows 2..4, blanks
    // row 5 and leaves the count at 4.
    for (int row = member; row < s.MemberCount; ++row) s.PlaneMemberTable[row] = s.PlaneMemberTable[row + 1];
    s.PlaneMemberTable[s.MemberCount] = PlaneMemberRecord{};
    --s.MemberCount;
    return true;
}

double WheelStepScale(double scale, int rotation)
{
    // Zooming in multiplies by 1.5 up to MaxViewScale, but the result is never below the current
    // scale: 100 gives 150, 25000 gives 30000, and a fitted 40000 stays at 40000.
    if (rotation < 0) return std::max(scale, std::min(scale * 1.5, MaxViewScale));
    // Zooming out divides by 1.5 down to MinViewScale and never above the current scale: 0.12
    // gives 0.1, and a fitted 0.05 stays at 0.05.
    if (rotation > 0) return std::min(scale, std::max(scale / 1.5, MinViewScale));
    return scale;
}

std::string CoordinateText(const char* axis, double value)
{
    return std::string(axis) + "=" + platform::text::FormatNumber(value, "##0.###");
}

void PlaneCanvasMouse::ShowLabelWhen(bool show, int x, int y)
{
    // The label is drawn 10 pixels right of and 20 pixels below the pointer.
    if (show)
        w_.showHoverLabel(s_.CursorLabel, x + 10, y + 20);
    else
        w_.hideHoverLabel();
}

void PlaneCanvasMouse::MouseMove(int button, int shift, int x, int y)
{
    // Any non-zero shift value makes the event shifted.
    const bool shifted = shift != 0;
    s_.LastMouseX = x;
    s_.LastMouseY = y;

    // While a pan is pressed, a shifted or middle-button drag only moves the pan line and sets
    // PanState 2; no labels or read-out are updated during the drag.
    if ((shifted || button == kMiddle) && s_.PanState > 0) {
        s_.PanState = 2;
        w_.showPanLine(s_.PanStartX, s_.PanStartY, x, y);
        return;
    }
    // A plain move with no armed command clears any pan pointer or pan line left over from an
    // earlier gesture.
    if (button == 0 && !shifted && s_.PendingCommand == 0) {
        w_.setPanPointer(false);
        w_.hidePanLine();
    }
    // The second corner of the zoom window follows the pointer. The rectangle is redrawn only when
    // the pointer left the last stored corner.
    if (s_.ZoomWindowMode > 0 && s_.PickStep == 1 && (x != s_.ZoomRectX2 || y != s_.ZoomRectY2)) {
        w_.showZoomRectangle(s_.ZoomRectX1, s_.ZoomRectY1, x, y);
        s_.ZoomRectX2 = x;
        s_.ZoomRectY2 = y;
        ClipCursorToCanvas(s_, host_, 0);
        return;
    }

    const PixelPosition model = CanvasToModel(s_, x, y);
    double dx = model.x, dy = model.y;
    // While a member is being placed, the read-out is relative to pick point 3. For example, model
    // (5, 2) with that point at (3, 1) reads X=2, Y=1.
    if (s_.MemberDrawState == 1) {
        dx -= s_.PickPointsX[3];
        dy -= s_.PickPointsY[3];
    }
    w_.setCoordinates(CoordinateText("X", dx), CoordinateText("Y", dy));

    // In results mode only the coordinate label is looked up, and it shows on HoverKind 1.
    if (s_.ResultsMode == 1) {
        ShowCoordinateLabel(s_, model.x, model.y);
        ShowLabelWhen(s_.HoverKind == 1, x, y);
        return;
    }
    // A member being placed or an armed command changes which hover counts. The query command (1)
    // shows either kind, the member commands (2 to 4) show kind 1 and the joint shift (5) shows
    // kind 2; the right-click menus confirm 1 as a member and 2 as a joint.
    if (s_.MemberDrawState + s_.PendingCommand != 0) {
        switch (s_.PendingCommand) {
        case 1:
            ShowJointLabel(s_, model.x, model.y);
            ShowLabelWhen(s_.HoverKind > 0, x, y);
            break;
        case 2:
        case 3:
        case 4:
            ShowJointLabel(s_, model.x, model.y);
            ShowLabelWhen(s_.HoverKind == 1, x, y);
            break;
        case 5:
            if (s_.PickStep == 0) {
                ShowJointLabel(s_, model.x, model.y);
                ShowLabelWhen(s_.HoverKind == 2, x, y);
            } else {
                // The joint is picked: its rubber bands follow the pointer, the hover stays on it.
                RubberBandLine(s_, host_, x, y);
            }
            break;
        default: break;
        }
        // After the first end is clicked, the band runs from pick point 1 to the pointer, and only
        // joints are labelled.
        if (s_.MemberDrawState == 1) {
            if (s_.PickStep == 1)
                w_.showMemberRubberBand(static_cast<int>(s_.PickPointsX[1]), static_cast<int>(s_.PickPointsY[1]), x, y);
            ShowJointLabel(s_, model.x, model.y);
            ShowLabelWhen(s_.HoverKind == 2, x, y);
        }
        return;
    }
    // With nothing armed, any hovered member or joint is labelled.
    ShowJointLabel(s_, model.x, model.y);
    ShowLabelWhen(s_.HoverKind > 0, x, y);
}

void PlaneCanvasMouse::MouseDown(int button, int shift, int x, int y)
{
    // A right press does nothing here; the right button acts on release in MouseUp.
    if (button != kLeft && button != kMiddle) return;
    const bool shifted = shift != 0;

    // A middle or shifted press starts a pan only when no zoom window lines and no joint rubber
    // bands are showing.
    if (button == kMiddle || shifted) {
        if (!w_.windowLinesVisible() && !w_.jointRubberBandsVisible()) {
            // A press while a pan is already started is ignored.
            if (s_.PanState != 0) return;
            if (button == kMiddle) w_.setPanPointer(true);
            s_.PanState = 1;
            s_.PanStartX = x;
            s_.PanStartY = y;
            w_.showPanLine(x, y, x, y);
            return;
        }
        if (button == kMiddle) return;  // a rubber band is on the canvas: a shifted left press goes on
    } else {
        // A plain left press cancels any pending pan.
        s_.PanState = 0;
        w_.hidePanLine();
    }

    // The zoom window takes two presses: the first stores both corners at the press point, and the
    // second orders them and zooms.
    if (s_.ZoomWindowMode > 0) {
        if (s_.PickStep == 0) {
            s_.PickStep = 1;
            s_.ZoomRectX1 = s_.ZoomRectX2 = x;
            s_.ZoomRectY1 = s_.ZoomRectY2 = y;
            commands_.SetPrompt("ZOOM WINDOW ICIN 2. NOKTAYI SECIN", "SELECT 2. POINT FOR ZOOM WINDOW  ");
        } else if (s_.PickStep == 1) {
            w_.hideWindowLines();
            // The corners are ordered so that corner 1 is the top-left one: a drag from (300, 200)
            // to (100, 50) becomes (100, 50)-(300, 200).
            if (s_.ZoomRectX1 > s_.ZoomRectX2) std::swap(s_.ZoomRectX1, s_.ZoomRectX2);
            if (s_.ZoomRectY1 > s_.ZoomRectY2) std::swap(s_.ZoomRectY1, s_.ZoomRectY2);
            // A rectangle with no width or no height does not zoom.
            if (s_.ZoomRectX2 != s_.ZoomRectX1 && s_.ZoomRectY2 != s_.ZoomRectY1) {
                ZoomToRectangle();
                host_.setPrompt("");
                s_.PickStep = 0;
            }
            s_.ZoomWindowMode = 0;
        }
        return;
    }

    // Placing a member takes two clicks, the left end and then the right end. The second click
    // purges joints before the redraw, so joints no longer used are not drawn.
    if (s_.MemberDrawState == 1) {
        ++s_.PickStep;
        if (s_.PickStep == 1) {
            commands_.SetPrompt("ELEMAN SAG UCUNU ISARETLEYIN", "LABEL MEMBER RIGHT END      ");
            DrawMemberByClicks(s_, host_, x, y);
        } else if (s_.PickStep == 2) {
            host_.setPrompt("");
            DrawMemberByClicks(s_, host_, x, y);
            s_.PickStep = 0;
            s_.MemberDrawState = 0;
            w_.hideHoverLabel();
            w_.hideWindowLines();
            PurgeUnusedJoints(s_);
            DrawModelView(s_, host_);
            // SheetKind 13, which StartMemberDrawing sets, reopens the member page when placing
            // ends; copy and move set negative kinds and leave the page closed.
            if (s_.SheetKind == 13) {
                ShowPage(13);
                s_.PendingCommand = 0;
            }
        }
        return;
    }

    // In results mode a click opens the result pages of the hovered record when the dialog
    // provides them.
    if (s_.ResultsMode == 1) {
        if (s_.CurrentRecord > 0 && commands_.Dialogs().ShowResultPages)
            commands_.Dialogs().ShowResultPages(s_.CurrentRecord);
        return;
    }

    // The query command opens the member page (13) for a hovered member or the joint page (15) for
    // a hovered joint.
    if (s_.PendingCommand == 1 && s_.CurrentRecord > 0) {
        if (s_.HoverKind == 1) {
            s_.SheetKind = 13;
            ShowPage(13);
        } else if (s_.HoverKind == 2) {
            s_.SheetKind = 15;
            ShowPage(15);
        }
    }
    // Copy and move begin placing the hovered member. PendingCommand is negated so that these
    // branches no longer match while the ends are placed; ArmedCommandButton still maps the
    // negated value through its absolute value.
    if ((s_.PendingCommand == 2 || s_.PendingCommand == 3) && s_.HoverKind == 1 && s_.CurrentRecord > 0) {
        s_.MemberDrawState = 1;
        s_.PickStep = 0;
        s_.ActiveJoint = s_.CurrentRecord;
        s_.PendingCommand = -s_.PendingCommand;
        commands_.SetPrompt("ELEMAN SOL UCUNU ISARETLEYIN", "LABEL MEMBER LEFT END       ");
    }
    if (s_.PendingCommand == 4 && s_.HoverKind == 1 && s_.CurrentRecord > 0) DeleteAndRedraw(s_.CurrentRecord);
    // Shifting a joint: the first click picks the hovered joint and starts its rubber bands.
    // MouseMove stops updating the hover after that first click, so the second click still finds
    // HoverKind 2, moves the joint, clears the bands and re-enables button 27.
    if (s_.PendingCommand == 5 && s_.HoverKind == 2 && s_.CurrentRecord > 0) {
        ++s_.PickStep;
        if (s_.PickStep == 1) {
            commands_.SetPrompt("YENI YERI ISARETLEYIN", "ENTER NEW JOINT");
            RubberBandLine(s_, host_, x, y);
        } else if (s_.PickStep == 2) {
            host_.setPrompt("");
            s_.PickStep = 0;
            s_.MemberDrawState = 0;
            s_.PendingCommand = 0;
            w_.hideHoverLabel();
            w_.hideWindowLines();
            MoveJointToPoint(s_, host_, x, y);
            host_.showRubberBands({});
            w_.setCommandEnabled(27, true);
        }
    }
}

void PlaneCanvasMouse::MouseUp(int button, int shift, int x, int y)
{
    // Any release ends the pan pointer.
    if (w_.panPointer()) w_.setPanPointer(false);
    // Finishing a pan shifts the window by the drag distance in metres and keeps its size. For
    // example, at scale 50 a 100-pixel drag to the right moves the left edge 2 m lower.
    if (s_.PanState > 0) {
        s_.PanState = 0;
        w_.hidePanLine();
        const double scale = s_.ViewScale;
        if (scale > 0) {
            const double x1 = s_.ViewWindow[X1] - (x - s_.PanStartX) / scale;
            const double y1 = s_.ViewWindow[Y1] - (y - s_.PanStartY) / scale;
            SetViewWindow(s_, x1, x1 + (s_.ViewWindow[X2] - s_.ViewWindow[X1]), y1,
                          y1 + (s_.ViewWindow[Y2] - s_.ViewWindow[Y1]));
        }
        commands_.RedrawCurrentMode();
        return;
    }
    // Only a right release goes further: it disarms the command and may open a context menu.
    if (button != kRight) return;

    // ArmedCommandButton gives -1 when no command is armed.
    commands_.ReleaseCommand(ArmedCommandButton(s_.PendingCommand));
    commands_.CancelPickState();
    if (s_.ResultsMode != 0) return;
    const PixelPosition model = CanvasToModel(s_, x, y);
    // The hover is looked up again at the release point, so the menu is for the record under the
    // pointer.
    ShowJointLabel(s_, model.x, model.y);
    if (s_.CurrentRecord <= 0) return;
    if (s_.HoverKind == 1) {
        // The record is kept in menuRecord_ because CurrentRecord changes with every later move.
        menuRecord_ = s_.CurrentRecord;
        w_.popupMemberMenu("Member " + TrimRight(s_.PlaneMemberTable[menuRecord_].Name), x, y);
    } else if (s_.HoverKind == 2) {
        menuRecord_ = s_.CurrentRecord;
        w_.popupJointMenu("Joint " + std::to_string(menuRecord_), x, y);
    }
}

void PlaneCanvasMouse::Wheel(int rotation)
{
    // The wheel is ignored while a zoom window or a pan is in progress.
    if (s_.ZoomWindowMode > 0 || s_.PanState > 0 || rotation == 0) return;
    double scale = s_.ViewScale;
    if (!(scale > 0)) return;
    // The model point under the last pointer position stays under it after the zoom. For example,
    // at scale 10 with LastMouseX 200 and left edge 0, cx is 20; at scale 15 the new left edge is
    // 20 - 13.33 = 6.67.
    const double cx = s_.LastMouseX / scale + s_.ViewWindow[X1];
    const double cy = s_.LastMouseY / scale + s_.ViewWindow[Y1];
    scale = WheelStepScale(scale, rotation);
    s_.ViewScale = scale;
    const double x1 = cx - s_.LastMouseX / scale;
    const double y1 = cy - s_.LastMouseY / scale;
    SetViewWindow(s_, x1, x1 + s_.CanvasWidth / scale, y1, y1 + s_.CanvasHeight / scale);
    commands_.RedrawCurrentMode();
    w_.focusAfterWheel();
}

void PlaneCanvasMouse::ZoomToRectangle()
{
    const double scale = s_.ViewScale;
    // The pixel corners are turned into metres through the current scale and the window's left and
    // top edges.
    const double x1 = s_.ZoomRectX1 / scale + s_.ViewWindow[X1];
    const double x2 = s_.ZoomRectX2 / scale + s_.ViewWindow[X1];
    const double y1 = s_.ZoomRectY1 / scale + s_.ViewWindow[Y1];
    const double y2 = s_.ZoomRectY2 / scale + s_.ViewWindow[Y1];
    double w = x2 - x1, h = y2 - y1;
    // A zero extent is replaced by 1 m, so the fit never divides by zero.
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    // The new scale fits both directions, capped at MaxViewScale. For example, an 800x600 canvas
    // and a 20 m by 10 m rectangle give min(40, 60) = 40.
    const double next = std::min({s_.CanvasWidth / w, s_.CanvasHeight / h, MaxViewScale});
    s_.ViewScale = next;
    SetViewWindow(s_, x1, x1 + s_.CanvasWidth / next, y1, y1 + s_.CanvasHeight / next);
    commands_.RedrawCurrentMode();
}

// The page opens only when the dialogs provide ShowPage.
void PlaneCanvasMouse::ShowPage(int kind)
{
    if (commands_.Dialogs().ShowPage) commands_.Dialogs().ShowPage(kind);
}

void PlaneCanvasMouse::DeleteAndRedraw(int member)
{
    if (!DeletePlaneMember(s_, member)) return;
    // The rows below moved up: what the hover found is no longer under the pointer.
    s_.HoverKind = 0;
    s_.CurrentRecord = 0;
    // The joints are purged before the redraw, so joints that only the deleted member used are not
    // drawn.
    PurgeUnusedJoints(s_);
    DrawModelView(s_, host_);
}

// The next two canvas clicks place member `member`. SheetKind records where the placing came from:
// 13 for the member page, -17 for copy and -18 for move.
void PlaneCanvasMouse::StartMemberPlacing(int member, int sheetKind)
{
    s_.MemberDrawState = 1;
    s_.PickStep = 0;
    s_.ActiveJoint = member;
    s_.SheetKind = sheetKind;
}

void PlaneCanvasMouse::StartMemberDrawing(int member)
{
    s_.CurrentRecord = member;
    StartMemberPlacing(member, 13);
    commands_.SetPrompt("ELEMAN SOL UCUNU ISARETLEYIN", "LABEL MEMBER LEFT END       ");
}

void PlaneCanvasMouse::MemberDataItem()
{
    s_.SheetKind = 13;
    s_.CurrentRecord = menuRecord_;
    ShowPage(13);
}

void PlaneCanvasMouse::MemberDeleteItem() { DeleteAndRedraw(menuRecord_); }

void PlaneCanvasMouse::MemberCopyItem() { StartMemberPlacing(menuRecord_, -17); }

void PlaneCanvasMouse::MemberMoveItem() { StartMemberPlacing(menuRecord_, -18); }

void PlaneCanvasMouse::JointDataItem()
{
    s_.SheetKind = 15;
    s_.CurrentRecord = menuRecord_;
    ShowPage(15);
}

// The joint shift starts at its second step, as if the first click had already picked menuRecord_.
// HoverKind 2 and PickStep 1 let the next left click pass the PendingCommand 5 check and move the
// joint.
void PlaneCanvasMouse::JointMoveItem()
{
    s_.CurrentRecord = menuRecord_;
    s_.HoverKind = 2;
    s_.PendingCommand = 5;
    s_.PickStep = 1;
    commands_.SetPrompt("YENI YERI ISARETLEYIN", "ENTER NEW JOINT");
    RubberBandLine(s_, host_, s_.LastMouseX, s_.LastMouseY);
}

}  // namespace kiv1
