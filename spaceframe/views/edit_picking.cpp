/*
 * Stores and resolves the two clicks of the edit gestures. Each click's snapped pixel point goes
 * to PickPoints slot 1 or 2, and its model point to slot 3 or 4. On the second click both model
 * points become joints: MoveFromJoint/MoveToJoint when set, otherwise found or added. The member
 * command named by |DataPageKind| then writes the member's ends or appends a copy. A move or copy
 * of the selection gets the joints back and applies them itself. The file also compacts
 * member-load rows and clears the last selection's marks.
 */
#include "spaceframe/views/edit_picking.h"

#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/table_room.h"

#include <cstdlib>

namespace kiv3d {

namespace {

// Removes the joints appended since the table held `count` rows.
void DropJointsAfter(ProgramState& s, int count)
{
    // Rows are blanked by copying the blank row 0. For example, with count 10 and JointCount 12,
    // rows 11 and 12 are cleared and JointCount becomes 10.
    for (int j = count + 1; j <= s.JointCount; ++j) s.JointTable[j] = s.JointTable[0];
    s.JointCount = count;
}

bool ValidMember(const ProgramState& s, int m) { return m >= 1 && m <= s.MemberCount; }

// Appends a copy of member m from joint j1 to j2, with its loads when the switch says so. Nothing is added
// when a table lacks room. The new member's number, or 0.
int CopyMember(ProgramState& s, int m, int j1, int j2)
{
    // Loads are counted after compaction, so the count and the copy loop below see the same rows.
    int loads = 0;
    if (s.CopyWithLoads == 1) {
        CompactMemberLoads(s);
        for (int row = 1; row <= s.MemberLoadCount; ++row)
            if (s.MemberLoadTable[row].Member == m) ++loads;
    }
    // Room is checked for the member and all its loads before anything is appended, so a member is
    // never copied without its loads.
    if (!HasRoomFor(s, ModelTable::Members) || (loads > 0 && !HasRoomFor(s, ModelTable::MemberLoads, loads)))
        return 0;
    MemberRecord copy = s.MemberTable[m];
    copy.JointI = j1;
    copy.JointJ = j2;
    const int added = AppendMember(s, copy);
    // The row count is fixed before appending, so the new copies are not visited again; a loads
    // count of 0 skips the loop.
    const int rows = s.MemberLoadCount;
    for (int row = 1; row <= rows && loads > 0; ++row) {
        if (s.MemberLoadTable[row].Member != m) continue;
        MemberLoadRecord load = s.MemberLoadTable[row];
        load.Member = added;
        AppendMemberLoad(s, load);
    }
    return added;
}

}  // namespace

void CompactMemberLoads(ProgramState& s)
{
    // Kept rows keep their order. For example, member numbers 3, 0, 5 become rows 3, 5 and a blank
    // row, with count 2.
    int kept = 0;
    for (int row = 1; row <= s.MemberLoadCount; ++row) {
        if (s.MemberLoadTable[row].Member <= 0) continue;
        ++kept;
        if (kept != row) s.MemberLoadTable[kept] = s.MemberLoadTable[row];
    }
    for (int row = kept + 1; row <= s.MemberLoadCount; ++row) s.MemberLoadTable[row] = s.MemberLoadTable[0];
    s.MemberLoadCount = kept;
}

PickOutcome PickPoint(ProgramState& s, CursorPickState& pick, GestureViewKind view, double px, double py,
                      bool polyCopy)
{
    // Any step other than 2 stores the click as the first point.
    const int k = s.PickStep == 2 ? 2 : 1;
    const SnappedPoint point = SnapClick(s, pick, view, px, py);
    s.PickPointsX[k] = static_cast<float>(point.PixelX);
    s.PickPointsY[k] = static_cast<float>(point.PixelY);
    s.PickPointsX[k + 2] = static_cast<float>(point.X);
    s.PickPointsY[k + 2] = static_cast<float>(point.Y);
    if (k != 2) return PickOutcome::FirstPointStored;

    // Joints added while resolving are taken back when the command is refused.
    const int jointsBefore = s.JointCount;
    // The second joint is resolved only when the first one was. A 0 from FindOrAddJoint is treated
    // as no room.
    const int j1 = s.MoveFromJoint > 0 ? s.MoveFromJoint
                                       : FindOrAddJoint(s, pick, view, s.PickPointsX[3], s.PickPointsY[3]);
    const int j2 = j1 == 0 ? 0
                   : s.MoveToJoint > 0 ? s.MoveToJoint
                                       : FindOrAddJoint(s, pick, view, s.PickPointsX[4], s.PickPointsY[4]);
    if (j1 == 0 || j2 == 0) {
        DropJointsAfter(s, jointsBefore);
        // PickStep 1 makes the next click count as the second point again.
        s.PickStep = 1;
        return PickOutcome::TableFull;
    }
    // A move or copy returns before the member checks and keeps any joints that were added.
    if (s.MemberDrawMode == 2 || s.MemberDrawMode == 3) return PickOutcome::ResolvedForMoveCopy;

    const int kind = std::abs(s.DataPageKind);
    // For a member command, ActiveJoint holds the member number.
    const int m = pick.ActiveJoint;
    s.CurrentRecord = m;
    if ((kind != 13 && kind != 17 && kind != 18) || !ValidMember(s, m)) {
        DropJointsAfter(s, jointsBefore);
        return PickOutcome::NothingWritten;
    }
    // A member from a joint to itself has no length: wait for another second end.
    if (j1 == j2) {
        DropJointsAfter(s, jointsBefore);
        s.PickStep = 1;
        s.Host().ShowPrompt(PickLanguageText(s, "ELEMANIN IKI UCU AYNI NOKTA: IKINCI UCU SECIN",
                                             "BOTH ENDS ARE ONE JOINT: SELECT THE SECOND END"));
        return PickOutcome::SameJointRefused;
    }
    // Kind 13 then offers the search command; kind 18 asks for the next member whose ends are to
    // change.
    if (kind == 13 || kind == 18) {
        MemberRecord& member = s.MemberTable[m];
        member.JointI = j1;
        member.JointJ = j2;
        if (view == GestureViewKind::Plan) member.PlanDrawState = 1;
        if (kind == 13) {
            s.PendingCommand = 1;
            s.Host().ClearPromptLine();
        } else {
            s.PendingCommand = 3;
            s.Host().ShowPrompt(PickLanguageText(s, "DUZELTME ICIN ELEMAN SECIN", "SELECT MEMBER TO EDIT     "));
            pick.HoverKind = 0;
            s.CurrentRecord = 0;
        }
    } else {
        if (CopyMember(s, m, j1, j2) == 0) {
            DropJointsAfter(s, jointsBefore);
            s.PickStep = 1;
            return PickOutcome::TableFull;
        }
        s.PendingCommand = 2;
        s.Host().ShowPrompt(PickLanguageText(s, "KOPYALAMA ICIN ELEMAN SECIN", "SELECT MEMBER TO COPY      "));
        // In a chain of copies the second joint becomes the next copy's first; otherwise the hover
        // is cleared for a fresh selection.
        if (polyCopy) {
            s.MoveFromJoint = j2;
            s.MoveToJoint = 0;
        } else {
            pick.HoverKind = 0;
            s.CurrentRecord = 0;
        }
    }
    // A negative DataPageKind ends the command after this one member.
    if (s.DataPageKind < 0) {
        s.PendingCommand = 0;
        s.Host().ClearPromptLine();
    }
    return PickOutcome::MemberWritten;
}

void UnselectLastMembers(ProgramState& s, const std::vector<int>& lastSelected)
{
    // Numbers outside the table are skipped.
    for (const int a : lastSelected)
        if (ValidMember(s, a)) s.MemberTable[a].Selected = 0;
    s.Host().RedrawAllViews();
}

void UnselectLastJoints(ProgramState& s, const std::vector<int>& lastSelected)
{
    for (const int a : lastSelected)
        if (a >= 1 && a <= s.JointCount) s.JointTable[a].Selected = 0;
    s.Host().RedrawAllViews();
}

}  // namespace kiv3d
