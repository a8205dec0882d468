// The mouse on Kiv1's drawing canvas, without windows: pan with the middle button or a shifted drag, the
// zoom window's two corners, the wheel zoom that keeps the model point under the pointer, the hover label
// and the coordinate read-out, the clicks of the armed edit commands (query, copy, move, delete member,
// shift joint) and of a member being placed, and the two context menus with their items.
#pragma once

#include <string>

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/ui/plane_main_commands.h"
#include "planeframe/ui/plane_window_controls.h"

namespace kiv1 {

// The view scales (pixels per metre) the zoom window and the wheel keep to: the zoom window never goes
// above the largest; the wheel stays between the two (0.1 pixels per metre shows 8 km across the canvas),
// so pixel positions stay far inside the drawing's number range, no step divides by a vanished scale, and
// the background grid stays a few hundred lines. A fitted view outside the range is left where it is.
inline constexpr double MaxViewScale = 30000;
inline constexpr double MinViewScale = 0.1;

// The scale after one wheel step from `scale` (rotation < 0 zooms in by 1.5, > 0 out), held to the range.
double WheelStepScale(double scale, int rotation);

// Removes member `member` (1..MemberCount): the members below it move up one row and the row the last
// member left is blanked (row 0 is no blank template in this program). False when no such member.
bool DeletePlaneMember(PlaneProgramState& s, int member);

// The coordinate read-out's two texts for a model point: "X=" and "Y=" followed by the value with
// "##0.###".
std::string CoordinateText(const char* axis, double value);

class PlaneCanvasMouse {
public:
    PlaneCanvasMouse(PlaneProgramState& s, PlaneWindowControls& controls, PlaneCanvasHost& host,
                     PlaneMainCommands& commands)
        : s_(s), w_(controls), host_(host), commands_(commands)
    {
    }

    // Button 1 left, 2 right, 4 middle (0 on a move without a button); shift: any of shift, control and
    // alt makes the event shifted; x, y canvas pixels.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // The wheel; only the sign of the rotation counts (negative zooms in).
    void Wheel(int rotation);

    // The member page's drawing key: the next two clicks place member `member` (the page's record), then
    // the member page opens on it again.
    void StartMemberDrawing(int member);

    // The member menu's items and the joint menu's items (on the record the right click found).
    void MemberDataItem();
    void MemberDeleteItem();
    void MemberCopyItem();
    void MemberMoveItem();
    void JointDataItem();
    void JointMoveItem();

private:
    void ShowLabelWhen(bool show, int x, int y);
    void ZoomToRectangle();
    void ShowPage(int kind);
    void DeleteAndRedraw(int member);
    void StartMemberPlacing(int member, int sheetKind);

    PlaneProgramState& s_;
    PlaneWindowControls& w_;
    PlaneCanvasHost& host_;
    PlaneMainCommands& commands_;
    int menuRecord_ = 0;  // the member or joint the open context menu is about
};

}  // namespace kiv1
