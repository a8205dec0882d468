/*
 * Deletes the record a data-entry page shows. DeletePlaneRecord checks that the page kind offers
 * deletion and that the record is a stored one. It removes the row from that kind's table and
 * lowers the matching count. For load types, it also renumbers the members' load-type references.
 * Profile and group-profile deletions then rewrite their library file, and a failed rewrite only
 * adds a message.
 */
#include "planeframe/ui/plane_record_deletion.h"

#include "planeframe/model/plane_profile_library.h"
#include "planeframe/ui/plane_property_sheet.h"

namespace kiv1 {
namespace {

// Members name load types by row: keep each member's loads with the load type that moved.
void renumberMemberLoadTypes(PlaneProgramState& s, int removed)
{
    // Bounded by MaxMembers as well, so a count above the table size cannot index past it.
    for (int m = 1; m <= s.MemberCount && m <= MaxMembers; ++m)
        for (int k = 1; k <= LoadCases; ++k) {
            std::int16_t& type = s.PlaneMemberTable[m].LoadType[static_cast<std::size_t>(k)];
            // Example: deleting load type 2 of 4 turns a member's 2 into 0 and its 3 into 2, and
            // leaves 1 as it is.
            if (type == removed) type = 0;
            else if (type > removed) --type;
        }
}

}  // namespace

bool PlaneKindDeletes(int kind)
{
    return kind == ProfilePageKind || kind == GroupProfilePageKind || kind == MemberPageKind || kind == LoadTypePageKind;
}

PlaneDeletionOutcome DeletePlaneRecord(PlaneProgramState& s, int kind, int record)
{
    PlaneDeletionOutcome out;
    if (!PlaneKindDeletes(kind)) return out;
    // The count is read before removeRow so the shifted rows end at the old last row.
    const int count = PlaneRecordCount(s, kind);
    // Record count + 1, the page's new record, is refused here and nothing is deleted.
    if (record < 1 || record > count) return out;
    switch (kind) {
    case ProfilePageKind:
        out.Deleted = s.ProfileTable.removeRow(record, count);
        if (out.Deleted) --s.ProfileCount;
        break;
    case GroupProfilePageKind:
        out.Deleted = s.PlaneGroupProfileTable.removeRow(record, count);
        if (out.Deleted) --s.GroupProfileCount;
        break;
    case MemberPageKind:
        out.Deleted = s.PlaneMemberTable.removeRow(record, count);
        if (out.Deleted) --s.MemberCount;
        break;
    case LoadTypePageKind:
        out.Deleted = s.PlaneLoadTypeTable.removeRow(record, count);
        if (out.Deleted) {
            --s.PlaneLoadTypeCount;
            // Runs only once the row is gone, with the removed row's number.
            renumberMemberLoadTypes(s, record);
        }
        break;
    default: break;
    }
    if (!out.Deleted) return out;
    PlaneOutcome saved;
    if (kind == ProfilePageKind) saved = PlaneSaveProfileLibrary(s);
    if (kind == GroupProfilePageKind) saved = PlaneSaveProfileGroups(s);
    // The record stays deleted even when the library file cannot be rewritten; only the message
    // reports it.
    if (!saved) out.Message = saved.message;
    return out;
}

}  // namespace kiv1
