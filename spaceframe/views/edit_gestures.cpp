/*
 * Routes a left press on the plan or section canvas by the mode in force. Plane choice and results
 * mode only report the record under the pointer. Member drawing and move or copy of the selection
 * run two-click gestures over PickPoint. Otherwise the main window's pending command acts. These
 * parts share state: ProgramState's PickStep, MemberDrawMode, PendingCommand, GestureView and
 * MoveFromJoint/MoveToJoint, the mouse state's label and rubber-line flags, and the pick state's
 * HoverKind (1 member, 2 joint). A gesture begun in one view claims that view, and presses in the
 * other view are ignored until it ends. Anything that needs a window goes back in
 * EditPressOutcome.
 */
#include "spaceframe/views/edit_gestures.h"

#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/views/edit_picking.h"
#include "spaceframe/views/section_move_copy.h"

namespace kiv3d {

namespace {

// GestureView stores this number, so a gesture's view can be compared with the view of a later
// press.
int ViewNumber(GestureViewKind view) { return static_cast<int>(view); }

}  // namespace

bool ViewEditGestures::AnyMemberSelected() const
{
    // Members are rows 1..MemberCount; row 0 is never read as a member.
    for (int m = 1; m <= s_.MemberCount; ++m)
        if (s_.MemberTable[m].Selected != 0) return true;
    return false;
}

// Returns to idle with no pick step, no drawing mode, no label and no rubber line; PendingCommand
// is left as it is.
void ViewEditGestures::EndDrawing()
{
    s_.PickStep = 0;
    s_.MemberDrawMode = 0;
    m_.LabelShown = false;
    m_.RubberLineShown = false;
}

// The order of the checks sets precedence: plane choice (only with a current record), then results
// mode, then the two-click modes, then pending commands.
EditPressOutcome ViewEditGestures::LeftPress(GestureViewKind view, double x, double y)
{
    EditPressOutcome out;
    // Slot 1 holds the plan view's plane-choice switch and slot 0 the section view's.
    const int choice = s_.PlaneChoiceSwitches[view == GestureViewKind::Plan ? 1 : 0];
    // With no current record, plane choice does not take the press and it falls to the later
    // checks; only a hovered member is reported.
    if (choice == 1 && s_.CurrentRecord >= 1) {
        if (p_.HoverKind == 1) out.PlaneChoiceMember = s_.CurrentRecord;
        return out;
    }
    if (s_.ResultsMode == 1) {
        if (s_.CurrentRecord > 0) out.MemberResults = s_.CurrentRecord;
        return out;
    }
    if (s_.MemberDrawMode == 1) {
        // When MemberDrawing returns true the press also goes on to PendingCommands with whatever
        // command is then in force; a negated command falls to its default case.
        if (!MemberDrawing(view, x, y, out)) return out;
    } else if (s_.MemberDrawMode == 2 || s_.MemberDrawMode == 3) {
        MoveCopySelection(view, x, y, out);
        return out;
    }
    PendingCommands(view, x, y, out);
    return out;
}

// Returns false when the press ends here.
bool ViewEditGestures::MemberDrawing(GestureViewKind view, double x, double y, EditPressOutcome& out)
{
    // The first press claims the view and clears the reference joints, so PickPoint does not reuse
    // joints from an earlier gesture.
    if (s_.PickStep == 0) {
        s_.GestureView = ViewNumber(view);
        s_.MoveFromJoint = 0;
        s_.MoveToJoint = 0;
    }
    // A press in the other view returns before PickStep advances, so the gesture keeps its step.
    if (s_.GestureView != ViewNumber(view)) return false;
    // PickStep advances before PickPoint runs, so PickPoint sees 1 on the first press and 2 on the
    // second. For example, PickStep 0 gives previous 0 and PickStep 1, and the point goes to slots
    // 1 and 3.
    const int previous = s_.PickStep++;
    // With several candidates under a joint, the tool list opens, and its row finishes the press
    // through PlaceSecondEnd.
    if (p_.PickCandidateCount > 1 && p_.HoverKind == 2) {
        if (previous == 0) PickPoint(s_, p_, view, x, y, m_.PolyCopyOn == 1);
        out.ToolListKind = 1;
        return false;
    }
    if (previous == 0) {
        s_.Host().ShowPrompt(PickLanguageText(s_, "ELEMAN SAG UCUNU ISARETLEYIN", "LABEL MEMBER RIGHT END      "));
        PickPoint(s_, p_, view, x, y, m_.PolyCopyOn == 1);
        m_.RubberLineShown = true;
        return true;
    }
    return PlaceSecondEnd(view, x, y, out);
}

bool ViewEditGestures::PlaceSecondEnd(GestureViewKind view, double x, double y, EditPressOutcome& out)
{
    s_.Host().ClearPromptLine();
    const PickOutcome result = PickPoint(s_, p_, view, x, y, m_.PolyCopyOn == 1);
    // PickPoint has set PickStep back to 1 for these, so the next press is taken as the second end
    // again.
    if (result == PickOutcome::SameJointRefused || result == PickOutcome::TableFull) return false;
    // The second end becomes the next first end: pixel slot 2 goes to 1 and model slot 4 goes to
    // 3. With PickStep 1 the next press places another second end.
    if (m_.PolyCopyOn == 1) {
        s_.PickStep = 1;
        s_.Host().ShowPrompt(PickLanguageText(s_, "ELEMAN SAG UCUNU ISARETLEYIN", "LABEL MEMBER RIGHT END      "));
        s_.PickPointsX[1] = s_.PickPointsX[2];
        s_.PickPointsY[1] = s_.PickPointsY[2];
        s_.PickPointsX[3] = s_.PickPointsX[4];
        s_.PickPointsY[3] = s_.PickPointsY[4];
    } else {
        // Purging removes joints that no member ended up using.
        EndDrawing();
        PurgeUnusedJoints(s_);
    }
    out.ModelChanged = true;
    // Drawing from the member data page (kind 13) reopens that page and clears the command instead
    // of waiting for another press.
    if (s_.DataPageKind == 13) {
        out.MemberSheet = true;
        s_.PendingCommand = 0;
        return false;
    }
    return true;
}

void ViewEditGestures::MoveCopySelection(GestureViewKind view, double x, double y, EditPressOutcome& out)
{
    if (s_.PickStep == 0) {
        s_.GestureView = ViewNumber(view);
        s_.MoveFromJoint = 0;
        s_.MoveToJoint = 0;
    }
    if (s_.GestureView != ViewNumber(view)) return;
    const int previous = s_.PickStep++;
    // A press on a joint pins that joint as the reference, and PickPoint then uses it instead of
    // finding or adding one at the snapped point.
    const bool onJoint = s_.CurrentRecord > 0 && p_.HoverKind == 2;
    if (previous == 0) {
        s_.Host().ShowPrompt(
            PickLanguageText(s_, "YENI REFERANS NOKTASINI ISARETLEYIN", "ENTER NEW REFERANCE POINT          "));
        if (onJoint) s_.MoveFromJoint = s_.CurrentRecord;
        PickPoint(s_, p_, view, x, y, false);
        m_.RubberLineShown = true;
        return;
    }
    s_.Host().ClearPromptLine();
    if (onJoint) s_.MoveToJoint = s_.CurrentRecord;
    // The move or copy applies the two points itself, in the plane of the view.
    const int mode = s_.MemberDrawMode;
    const PickOutcome result = PickPoint(s_, p_, view, x, y, false);
    if (result == PickOutcome::ResolvedForMoveCopy) {
        // The mode read before the pick is written back, so the move or copy runs with this
        // gesture's mode.
        s_.MemberDrawMode = mode;
        if (view == GestureViewKind::Plan) ApplyMoveCopy(s_);
        else SectionMoveCopySelection(s_);
        // A move or copy that ran cleared the selection; a refused copy keeps it.
        if (!AnyMemberSelected()) m_.SelectedCount = 0;
    }
    // The gesture ends whatever PickPoint returned; this also overrides the PickStep 1 that a
    // TableFull result leaves behind.
    EndDrawing();
    PurgeUnusedJoints(s_);
    out.ModelChanged = true;
}

void ViewEditGestures::DeleteMember(int member)
{
    // Rows above the deleted member shift down one and the last row is blanked with row 0. For
    // example, with 5 members, deleting 2 moves rows 3..5 to 2..4, row 5 becomes blank and
    // MemberCount becomes 4. RenumberAfterDelete is called before the shift and after the purge.
    RenumberAfterDelete(s_, 0);
    for (int m = member; m < s_.MemberCount; ++m) s_.MemberTable[m] = s_.MemberTable[m + 1];
    s_.MemberTable[s_.MemberCount] = s_.MemberTable[0];
    --s_.MemberCount;
    PurgeUnusedJoints(s_);
    RenumberAfterDelete(s_, 1);
}

void ViewEditGestures::PendingCommands(GestureViewKind view, double x, double y, EditPressOutcome& out)
{
    const int record = s_.CurrentRecord;
    switch (s_.PendingCommand) {
    // Search: several candidates open the tool list; a member opens page 13 and a joint opens page
    // 15.
    case 1:
        if (record <= 0) return;
        if (p_.PickCandidateCount > 1) {
            out.ToolListKind = 1;
            return;
        }
        if (p_.HoverKind == 1) {
            s_.DataPageKind = 13;
            out.MemberSheet = true;
        } else if (p_.HoverKind == 2) {
            s_.DataPageKind = 15;
            out.JointSheet = true;
        }
        // The negative value makes later presses fall to the default case.
        s_.PendingCommand = -1;
        return;
    // Copy (2) or new ends (3): the chosen member is stored in ActiveJoint, where PickPoint reads
    // it as the member number. Member drawing then starts, and the command is negated so these
    // presses skip it.
    case 2:
    case 3:
        if (p_.HoverKind != 1 || record <= 0) return;
        s_.MemberDrawMode = 1;
        s_.PickStep = 0;
        s_.DataPageKind = s_.PendingCommand == 2 ? 17 : 18;
        s_.PendingCommand = -s_.PendingCommand;
        s_.MoveFromJoint = 0;
        s_.MoveToJoint = 0;
        p_.ActiveJoint = record;
        s_.Host().ShowPrompt(PickLanguageText(s_, "ELEMAN SOL UCUNU ISARETLEYIN", "LABEL MEMBER LEFT END       "));
        return;
    case 4:
        if (p_.HoverKind != 1 || record <= 0 || record > s_.MemberCount) return;
        DeleteMember(record);
        // The deleted record is no longer current, so the hover and current record are cleared.
        p_.HoverKind = 0;
        s_.CurrentRecord = 0;
        out.ModelChanged = true;
        return;
    case 5:
        // The joint check must also pass on the second press; HoverStep keeps the first joint
        // current while PickStep is 1.
        if (p_.HoverKind != 2 || record <= 0) return;
        if (++s_.PickStep == 1) {
            s_.Host().ShowPrompt(PickLanguageText(s_, "YENI YERI ISARETLEYIN", "ENTER NEW JOINT      "));
            shiftLines_ = ShowJointMoveLines(s_, p_, view);
            m_.ShiftLinesShown = true;
            return;
        }
        s_.Host().ClearPromptLine();
        s_.PickStep = 0;
        s_.MemberDrawMode = 0;
        s_.PendingCommand = 0;
        m_.LabelShown = false;
        m_.RubberLineShown = false;
        MoveJointToPoint(s_, p_, view, x, y);
        m_.ShiftLinesShown = false;
        shiftLines_.clear();
        out.ModelChanged = true;
        return;
    default:
        return;
    }
}

}  // namespace kiv3d
