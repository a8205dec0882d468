/*
 * Builds the caption and rows of each pop-up tool list kind, places its frame on the canvas, and
 * runs a pressed row against the program state. ToolListFor and RunToolListRow both read
 * PickCandidates, HoverKind and CurrentRecord, so a row number pressed on a list means what that
 * list showed only while these are unchanged between the two calls. Running a row changes shared
 * fields such as MemberDrawMode, PickStep, PendingCommand, DataPageKind and CopyWithLoads, and
 * returns flags telling the caller which page, dialog or redraw to open. ToolListAutoHidden is the
 * counterpart for a frame that hid without a press.
 */
#include "spaceframe/views/view_tool_list.h"

#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/views/edit_picking.h"

#include <algorithm>
#include <cstdio>

namespace kiv3d {

namespace {

// "###0.0##": at least one and at most three decimals.
std::string Coordinate(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    // Trailing zeros are stripped while the character before them is not the point, so 2.5 prints
    // "2.500" and becomes "2.5", and 3 prints "3.000" and stops at "3.0".
    std::string t = text;
    while (t.size() > 1 && t.back() == '0' && t[t.size() - 2] != '.') t.pop_back();
    // A small negative value such as -0.0001 prints "-0.000", which the stripping leaves as
    // "-0.0".
    if (t == "-0.0") t = "0.0";
    return t;
}

std::string MemberRow(const ProgramState& s, int m)
{
    const MemberRecord& member = s.MemberTable[m];
    return member.Name.trimmed() + " (" + std::to_string(member.JointI) + "-" + std::to_string(member.JointJ) + ")";
}

// In the plan the row adds the joint's Z, which the plan's X and Y do not show; in a section it
// adds Y when SectionOrientation[0] is exactly 1 and X otherwise.
std::string JointCandidateRow(const ProgramState& s, GestureViewKind view, int j)
{
    const JointRecord& joint = s.JointTable[j];
    std::string row = PickLanguageText(s, "Nokta", "Joint") + " " + std::to_string(j);
    if (view == GestureViewKind::Plan) return row + "  Z=" + Coordinate(joint.Z);
    if (s.SectionOrientation[0] == 1.0f) return row + "  Y=" + Coordinate(joint.Y);
    return row + "  X=" + Coordinate(joint.X);
}

// Sets MemberDrawMode 1 and PickStep 0 so the following clicks pick the member's ends, and resets
// PolyCopyOn; the Poly Copy row sets it again only after this call, so plain Copy and Move never
// inherit it from an earlier command.
void StartMemberCommand(ProgramState& s, CursorPickState& pick, ViewMouseState& mouse, int dataPageKind)
{
    ClearSelection(s);
    mouse.SelectedCount = 0;
    pick.ActiveJoint = s.CurrentRecord;
    s.MemberDrawMode = 1;
    s.PickStep = 0;
    s.DataPageKind = dataPageKind;
    mouse.PolyCopyOn = 0;
    s.Host().ShowPrompt(PickLanguageText(s, "ELEMAN SOL UCUNU ISARETLEYIN", "LABEL MEMBER LEFT END       "));
}

// Removes the members for which `drop` is true, keeping the others in order, with their loads.
template <typename Drop>
void DeleteMembers(ProgramState& s, Drop drop)
{
    RenumberAfterDelete(s, 0);
    // Compacts the table in place with kept trailing m: with members 1 to 4 and member 2 dropped,
    // 3 moves to slot 2 and 4 to slot 3. RenumberAfterDelete is called with 0 before the table
    // changes and with 1 after the joints are purged.
    int kept = 0;
    const int count = s.MemberCount;
    for (int m = 1; m <= count; ++m) {
        if (drop(m)) continue;
        ++kept;
        if (kept != m) s.MemberTable[kept] = s.MemberTable[m];
    }
    // Slots past the new count are overwritten with record 0, so no stale copy of a moved member
    // stays behind them.
    for (int m = kept + 1; m <= count; ++m) s.MemberTable[m] = s.MemberTable[0];
    s.MemberCount = kept;
    PurgeUnusedJoints(s);
    RenumberAfterDelete(s, 1);
}

}  // namespace

ToolListContent ToolListFor(const ProgramState& s, const CursorPickState& pick, GestureViewKind view, int kind)
{
    ToolListContent c;
    // Only the candidate, member and joint lists hide by themselves; the selection lists 4 and 5
    // stay until a row is pressed.
    c.AutoHide = kind >= 1 && kind <= 3;
    switch (kind) {
    case 1:
        c.Caption = pick.HoverKind == 1 ? "MEMBER" : "JOINTS";
        // HoverKind 1 lists members and any other value lists joints; candidate numbers outside
        // the table are left out.
        for (const int k : pick.PickCandidates) {
            if (pick.HoverKind == 1 && k >= 1 && k <= s.MemberCount) c.Rows.push_back(MemberRow(s, k));
            else if (pick.HoverKind != 1 && k >= 1 && k <= s.JointCount) c.Rows.push_back(JointCandidateRow(s, view, k));
        }
        break;
    case 2:
        c.Caption = "MEMBER";
        // The row order here is the order of the cases of kind 2 in RunToolListRow; the first row
        // shows an empty name when CurrentRecord is not a member.
        c.Rows = {"Member " + (s.CurrentRecord >= 1 && s.CurrentRecord <= s.MemberCount
                                   ? s.MemberTable[s.CurrentRecord].Name.trimmed()
                                   : std::string()),
                  "Copy", "Poly Copy", "Move", "Delete", "      Loads Copy"};
        c.CheckShown = true;
        break;
    case 3:
        c.Caption = "JOINT";
        c.Rows = {"Joint " + std::to_string(s.CurrentRecord), "Joint Move"};
        break;
    case 4:
        c.Caption = "SELECT MEMBERS";
        c.Rows = {"Cancel", "Delete", "Copy", "Move", "Edit", "Loads", "Select Options", "Unselect Last",
                  "      Loads Copy"};
        c.CheckShown = true;
        break;
    case 5:
        c.Caption = "SELECT JOINTS";
        c.Rows = {"Cancel", "Edit", "Unselect Last"};
        break;
    default:
        break;
    }
    return c;
}

ToolFramePlace PlaceToolFrame(int x, int y, int canvasWidth, int canvasHeight, int frameWidth, int frameHeight)
{
    // The upper limit is applied last. Example: x 10, y 300 on an 800 × 600 canvas with a 120 ×
    // 150 frame gives left max(-20, 2) = 2 and top min(295, 440) = 295. On a canvas smaller than
    // the frame, the right or bottom limit wins and can be below 2.
    return {std::min(std::max(x - 30, 2), canvasWidth - frameWidth - 10),
            std::min(std::max(y - 5, 2), canvasHeight - frameHeight - 10)};
}

ToolListAction RunToolListRow(ProgramState& s, CursorPickState& pick, ViewMouseState& mouse, GestureViewKind view,
                              int kind, int row)
{
    ToolListAction a;
    // Taken before kind 1 may overwrite CurrentRecord; the delete of kind 2 compares against this
    // copy.
    const int record = s.CurrentRecord;
    if (kind == 1) {
        if (row < 1 || row > static_cast<int>(pick.PickCandidates.size())) return a;
        const int c = pick.PickCandidates[static_cast<std::size_t>(row - 1)];
        // A pending command 1 makes the candidate the current record and asks for its data page:
        // 13 for a member, 15 for a joint.
        if (s.PendingCommand == 1) {
            s.CurrentRecord = c;
            if (pick.HoverKind == 1) {
                s.DataPageKind = 13;
                a.MemberSheet = true;
            } else if (pick.HoverKind == 2) {
                s.DataPageKind = 15;
                a.JointSheet = true;
            }
        }
        // In a two-click member draw, the candidate at step 1 becomes the first end and the prompt
        // asks for the right end; at step 2 it becomes the second end, and the caller runs the
        // second click.
        if (s.MemberDrawMode == 1 && s.PickStep == 1) {
            s.MoveFromJoint = c;
            s.Host().ShowPrompt(PickLanguageText(s, "ELEMAN SAG UCUNU ISARETLEYIN", "LABEL MEMBER RIGHT END      "));
        } else if (s.MemberDrawMode == 1 && s.PickStep == 2) {
            s.MoveToJoint = c;
            a.SecondPickReady = true;
        }
        mouse.LabelShown = false;
        return a;
    }
    if (kind == 2) {
        if (record < 1 || record > s.MemberCount) return a;
        switch (row) {
        case 1:
            ClearSelection(s);
            s.DataPageKind = 13;
            a.MemberSheet = true;
            break;
        case 2:
        case 3:
            // Copy and Poly Copy share the start with page kind -17; Move uses -18.
            StartMemberCommand(s, pick, mouse, -17);
            if (row == 3) mouse.PolyCopyOn = 1;
            break;
        case 4:
            StartMemberCommand(s, pick, mouse, -18);
            break;
        case 5:
            ClearSelection(s);
            mouse.SelectedCount = 0;
            DeleteMembers(s, [&](int m) { return m == record; });
            a.ModelChanged = true;
            break;
        case 6:
            // Any value other than 1 becomes 1. KeepOpen leaves the frame up so its box can be
            // ticked to the new value.
            s.CopyWithLoads = s.CopyWithLoads == 1 ? 0 : 1;
            a.KeepOpen = true;
            break;
        default:
            break;
        }
        return a;
    }
    if (kind == 3) {
        if (record < 1 || record > s.JointCount) return a;
        if (row == 1) {
            ClearSelection(s);
            s.DataPageKind = 15;
            a.JointSheet = true;
        } else if (row == 2) {
            // Command 5 at step 1 waits for the click giving the joint's new place; the rubber
            // lines are returned for the caller to draw.
            s.PendingCommand = 5;
            s.PickStep = 1;
            s.Host().ShowPrompt(PickLanguageText(s, "YENI YERI ISARETLEYIN", "ENTER NEW JOINT      "));
            a.ShiftLines = ShowJointMoveLines(s, pick, view);
            a.ShiftStarted = true;
            mouse.ShiftLinesShown = true;
        }
        return a;
    }
    // The selection lists need no current record; they act on the members marked Selected.
    if (kind == 4) {
        switch (row) {
        case 1:
            ClearSelection(s);
            mouse.SelectedCount = 0;
            break;
        case 2:
            DeleteMembers(s, [&](int m) { return s.MemberTable[m].Selected == 1; });
            mouse.SelectedCount = 0;
            a.ModelChanged = true;
            break;
        case 3:
        case 4:
            // Copy sets draw mode 2 and Move sets 3, both from step 0, waiting for a reference
            // point.
            s.MemberDrawMode = row == 3 ? 2 : 3;
            s.PickStep = 0;
            s.Host().ShowPrompt(
                PickLanguageText(s, "REFERANS NOKTASINI ISARETLEYIN", "SELECT REFERENCE POINT        "));
            break;
        case 5: a.SelectedMembersSheet = true; break;
        case 6: a.MemberLoads = true; break;
        case 7:
            a.SelectionFilter = true;
            a.KeepOpen = true;
            break;
        case 8: UnselectLastMembers(s, mouse.LastSelected); break;
        case 9:
            s.CopyWithLoads = s.CopyWithLoads == 1 ? 0 : 1;
            a.KeepOpen = true;
            break;
        default: break;
        }
        return a;
    }
    if (kind == 5) {
        if (row == 1) {
            ClearSelection(s);
            mouse.SelectedCount = 0;
        } else if (row == 2) {
            a.SelectedJointsSheet = true;
        } else if (row == 3) {
            UnselectLastJoints(s, mouse.LastSelected);
        }
    }
    // Unknown kinds, and rows no case takes, return an action with every flag false.
    return a;
}

void ToolListAutoHidden(ProgramState& s)
{
    // Only a member draw waiting at step 2 steps back to 1; any other mode or step is left as it
    // is.
    if (s.MemberDrawMode == 1 && s.PickStep == 2) s.PickStep = 1;
}

}  // namespace kiv3d
