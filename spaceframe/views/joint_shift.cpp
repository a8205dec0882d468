/*
 * Moves a joint of the plan view (X, Y) or the section view (section H, Z) to a snapped click.
 * ShowJointMoveLines runs on the first press: it makes CurrentRecord the active joint and returns
 * the distinct pixel positions of its drawn neighbours as fixed ends for rubber lines.
 * MoveJointToPoint runs on the second press: it sets the joint's two view coordinates and keeps
 * the third. It refuses a target at the other end of one of the joint's members. Joints hosted on
 * a line through the moved joint are carried along at the same fraction. A joint already standing
 * at the target absorbs the moved one.
 */
#include "spaceframe/views/joint_shift.h"

#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <cmath>

namespace kiv3d {

namespace {

struct ViewPoint {
    double X = 0, Y = 0;
};

bool IsPlan(GestureViewKind view) { return view == GestureViewKind::Plan; }
bool ValidJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

ViewPoint PointOf(const ProgramState& s, GestureViewKind view, const JointRecord& j)
{
    return IsPlan(view) ? ViewPoint{j.X, j.Y} : ViewPoint{SectionH(s, j), j.Z};
}

// Places a joint at view point q; its third coordinate stays.
void PlaceAt(const ProgramState& s, GestureViewKind view, JointRecord& j, ViewPoint q)
{
    if (IsPlan(view)) {
        j.X = static_cast<float>(q.X);
        j.Y = static_cast<float>(q.Y);
    } else {
        (SectionRunsAlongX(s) ? j.X : j.Y) = static_cast<float>(q.X);
        j.Z = static_cast<float>(q.Y);
    }
}

// The distance is taken in double precision over all three axes.
double SpaceDistance(const JointRecord& a, const JointRecord& b)
{
    return std::sqrt(double(a.X - b.X) * (a.X - b.X) + double(a.Y - b.Y) * (a.Y - b.Y) +
                     double(a.Z - b.Z) * (a.Z - b.Z));
}

// Members, hosts and joint loads of joint `from` pass to joint `to`; a support of `from` passes to a `to`
// that has none.
void MergeJointInto(ProgramState& s, int from, int to)
{
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        if (member.JointI == from) member.JointI = to;
        if (member.JointJ == from) member.JointJ = to;
    }
    for (int j = 1; j <= s.JointCount; ++j) {
        JointRecord& joint = s.JointTable[j];
        if (joint.HostJointI == from) joint.HostJointI = to;
        if (joint.HostJointJ == from) joint.HostJointJ = to;
    }
    const int loads = TableRowsInUse(s, ModelTable::JointLoads);
    for (int row = 1; row <= loads; ++row)
        if (s.JointLoadTable[row].Joint == from) s.JointLoadTable[row].Joint = to;
    JointRecord& kept = s.JointTable[to];
    const JointRecord& gone = s.JointTable[from];
    if (kept.Support == 0 && gone.Support != 0) {
        kept.Support = gone.Support;
        // The flag marks the support as changed on the joint that received it.
        kept.SupportChanged = 1;
    }
}

}  // namespace

std::vector<ShiftLineAnchor> ShowJointMoveLines(ProgramState& s, CursorPickState& pick, GestureViewKind view)
{
    pick.ActiveJoint = s.CurrentRecord;
    std::vector<ShiftLineAnchor> anchors;
    const int active = pick.ActiveJoint;
    const Viewport& v = IsPlan(view) ? s.PlanViewport : s.SectionViewport;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        // In the plan view only members with PlanDrawState 1 give lines; in the section view only
        // neighbours on the section plane do.
        if (IsPlan(view) && member.PlanDrawState != 1) continue;
        int other = 0;
        if (member.JointI == active) other = member.JointJ;
        else if (member.JointJ == active) other = member.JointI;
        if (!ValidJoint(s, other)) continue;
        const JointRecord& neighbour = s.JointTable[other];
        if (!IsPlan(view) && neighbour.OnSectionPlane != 1) continue;
        const ViewPoint q = PointOf(s, view, neighbour);
        const ShiftLineAnchor a{PixelX(v, q.X), PixelY(v, q.Y)};
        bool repeated = false;
        for (const ShiftLineAnchor& b : anchors)
            repeated = repeated || (std::abs(a.X - b.X) < 0.1 && std::abs(a.Y - b.Y) < 0.1);
        if (!repeated) anchors.push_back(a);
    }
    return anchors;
}

JointShiftOutcome MoveJointToPoint(ProgramState& s, CursorPickState& pick, GestureViewKind view, double px,
                                   double py)
{
    const int active = pick.ActiveJoint;
    if (!ValidJoint(s, active)) return JointShiftOutcome::NoJoint;
    const SnappedPoint target = SnapClick(s, pick, view, px, py);
    // The target is stored as the first pick point.
    s.PickPointsX[1] = static_cast<float>(target.PixelX);
    s.PickPointsY[1] = static_cast<float>(target.PixelY);
    s.PickPointsX[3] = static_cast<float>(target.X);
    s.PickPointsY[3] = static_cast<float>(target.Y);

    // Where the joint would stand, and the joint already standing there.
    JointRecord moved = s.JointTable[active];
    PlaceAt(s, view, moved, {target.X, target.Y});
    int standing = 0;
    // The first joint other than the active one within kJointMergeDistance of the new place in
    // space is taken.
    for (int j = 1; j <= s.JointCount && standing == 0; ++j)
        if (j != active && SpaceDistance(s.JointTable[j], moved) < kJointMergeDistance) standing = j;
    if (standing != 0) {
        for (int m = 1; m <= s.MemberCount; ++m) {
            const MemberRecord& member = s.MemberTable[m];
            if ((member.JointI == active && member.JointJ == standing) ||
                (member.JointI == standing && member.JointJ == active)) {
                s.Host().ShowMessage(PickLanguageText(
                    s, "Nokta, bagli oldugu elemanin diger ucuna tasinamaz: eleman boyu sifir olur.",
                    "The joint cannot be moved onto the other end of a member it belongs to: the member would "
                    "have no length."));
                return JointShiftOutcome::Refused;
            }
        }
    }

    // Host lines are found with every joint at its old place.
    AssignHostJoints(s);
    // The active joint's old place is taken before the table row is overwritten.
    const ViewPoint oldPlace = PointOf(s, view, s.JointTable[active]);
    const ViewPoint newPlace{target.X, target.Y};
    // Only the active joint has separate before and after places; every other host keeps its
    // current one.
    auto placeOf = [&](int j, bool after) {
        if (j == active) return after ? newPlace : oldPlace;
        return PointOf(s, view, s.JointTable[j]);
    };
    s.JointTable[active] = moved;
    // Each hosted joint keeps its fraction t along its host line, measured at the old places. For
    // example, hosts at (0,0) and (4,0) with the joint at (1,0) give t = 0.25. If the first host
    // moves to (0,4), the joint goes to (0,4) + 0.25 × (4,−4) = (1,3).
    for (int e = 1; e <= s.JointCount; ++e) {
        JointRecord& joint = s.JointTable[e];
        if (e == active || (joint.HostJointI != active && joint.HostJointJ != active)) continue;
        if (!ValidJoint(s, joint.HostJointI) || !ValidJoint(s, joint.HostJointJ)) continue;
        const ViewPoint a = placeOf(joint.HostJointI, false), b = placeOf(joint.HostJointJ, false);
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // A zero-length host line gives no fraction, so that joint stays where it is.
        if (length == 0) continue;
        const ViewPoint p = PointOf(s, view, joint);
        const double t = std::hypot(p.X - a.X, p.Y - a.Y) / length;
        const ViewPoint a2 = placeOf(joint.HostJointI, true), b2 = placeOf(joint.HostJointJ, true);
        PlaceAt(s, view, joint, {a2.X + t * (b2.X - a2.X), a2.Y + t * (b2.Y - a2.Y)});
    }
    // The merge runs after the hosted joints have moved, so the host lines are read through the
    // old joint number.
    if (standing != 0) MergeJointInto(s, active, standing);
    PurgeUnusedJoints(s);
    s.Host().RedrawAllViews();
    CancelPendingCommand(s);
    return standing != 0 ? JointShiftOutcome::Merged : JointShiftOutcome::Moved;
}

}  // namespace kiv3d
