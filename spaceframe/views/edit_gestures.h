#pragma once
// The left press on the plan or section canvas that no navigation gesture took: plane choice by a member,
// member results, two-click member drawing, move or copy of the selection by two reference points, and the
// main window's pending commands (search, copy, move, delete member, shift joint). Plain logic; what needs a
// window (a data page, the results, a tool list, the plane choice) is returned for the window to do.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/joint_shift.h"
#include "spaceframe/views/view_gestures.h"

#include <utility>
#include <vector>

namespace kiv3d {

struct EditPressOutcome {
    int PlaneChoiceMember = 0;  // the plane through this member is to be chosen
    int MemberResults = 0;      // show the results of this analysis element
    bool MemberSheet = false;   // show the member data page (CurrentRecord)
    bool JointSheet = false;    // show the joint data page (CurrentRecord)
    int ToolListKind = 0;       // 1: the candidates under the pointer
    bool ModelChanged = false;  // the model changed: redraw all views
};

class ViewEditGestures {
public:
    ViewEditGestures(ProgramState& s, ViewMouseState& m, CursorPickState& p) : s_(s), m_(m), p_(p) {}

    EditPressOutcome LeftPress(GestureViewKind view, double x, double y);

    // The second end of a member being drawn, copied or given new ends, placed at canvas pixel (x, y) (the
    // tool list's candidate row finishes a click this way). Returns false when the press ends here.
    bool PlaceSecondEnd(GestureViewKind view, double x, double y, EditPressOutcome& out);

    // Rubber lines of a joint shift in progress (fixed ends, pixels); the tool list's "Joint Move" sets them.
    const std::vector<ShiftLineAnchor>& ShiftLines() const { return shiftLines_; }
    void SetShiftLines(std::vector<ShiftLineAnchor> lines) { shiftLines_ = std::move(lines); }

private:
    bool MemberDrawing(GestureViewKind view, double x, double y, EditPressOutcome& out);
    void MoveCopySelection(GestureViewKind view, double x, double y, EditPressOutcome& out);
    void PendingCommands(GestureViewKind view, double x, double y, EditPressOutcome& out);
    void DeleteMember(int member);
    void EndDrawing();
    bool AnyMemberSelected() const;

    ProgramState& s_;
    ViewMouseState& m_;
    CursorPickState& p_;
    std::vector<ShiftLineAnchor> shiftLines_;
};

}  // namespace kiv3d
