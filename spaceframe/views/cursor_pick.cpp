/*
 * Answers what lies under the pointer of the plan or section view, and which model point a click
 * there means. Hover identification resets the pick state and ProgramState::CurrentRecord, then
 * fills them with the nearest joint or the first members found. Snapping converts pixels to view
 * coordinates through the viewport. It then looks for joints in the view's band within the
 * tolerance, ranked by their distance from the plan level or the section plane, before trying
 * members' node points and lines. Object snapping and FindOrAddJoint may append a joint through
 * AppendJoint, so a click can grow the joint table.
 */
#include "spaceframe/views/cursor_pick.h"

#include "spaceframe/model/distance_from_section_plane.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <cmath>
#include <string>

namespace kiv3d {

namespace {

struct ViewPoint {
    double X = 0, Y = 0;
};

bool IsPlan(GestureViewKind view) { return view == GestureViewKind::Plan; }

const Viewport& ViewportOf(const ProgramState& s, GestureViewKind view)
{
    return IsPlan(view) ? s.PlanViewport : s.SectionViewport;
}

// Converts the 7-pixel tolerance into view units: at 70 pixels per metre it is 0.1 m. A scale of 0
// gives 0, so the strict joint distance tests never pass.
double ToleranceOf(const Viewport& v) { return v.Scale > 0 ? PickTolerancePixels / v.Scale : 0; }

ViewPoint PointOf(const ProgramState& s, GestureViewKind view, const JointRecord& j)
{
    // The section view's horizontal coordinate comes from SectionH and its vertical one from Z.
    return IsPlan(view) ? ViewPoint{j.X, j.Y} : ViewPoint{SectionH(s, j), j.Z};
}

bool InBand(GestureViewKind view, const JointRecord& j)
{
    return IsPlan(view) ? j.InPlanBand == 1 : j.OnSectionPlane == 1;
}

// Height distance from the plan level in the plan, distance from the section plane in the section view.
double Rank(const ProgramState& s, GestureViewKind view, const JointRecord& j)
{
    return IsPlan(view) ? std::abs(j.Z - PlanLevelAt(s, j.X, j.Y)) : DistanceFromSectionPlane(s, j.X, j.Y, j.Z, 2);
}

bool ValidJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

// A number written with the blank that stands for its sign.
std::string SignedNumber(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

std::string MemberLabel(const ProgramState& s, int m)
{
    const MemberRecord& member = s.MemberTable[m];
    // The name is trimmed and followed by the end joints, e.g. "B12 (3-7)".
    return member.Name.trimmed() + " (" + std::to_string(member.JointI) + "-" + std::to_string(member.JointJ) + ")";
}

void StartIdentification(ProgramState& s, CursorPickState& p, const Viewport& v)
{
    p.PickTolerance = ToleranceOf(v);
    p.HoverKind = 0;
    // CurrentRecord is cleared so that a miss leaves nothing current. HoverText is not cleared
    // here.
    s.CurrentRecord = 0;
}

// Whether a member has both ends drawn in the view (plan: drawn as a line member).
bool MemberInView(const ProgramState& s, GestureViewKind view, const MemberRecord& m)
{
    if (!ValidJoint(s, m.JointI) || !ValidJoint(s, m.JointJ)) return false;
    if (IsPlan(view)) return m.PlanDrawState == 1;
    return s.JointTable[m.JointI].OnSectionPlane == 1 && s.JointTable[m.JointJ].OnSectionPlane == 1;
}

bool MemberHit(const ProgramState& s, GestureViewKind view, const MemberRecord& m, double x, double y, double tol)
{
    const ViewPoint a = PointOf(s, view, s.JointTable[m.JointI]);
    const ViewPoint b = PointOf(s, view, s.JointTable[m.JointJ]);
    // A SegmentHitTest result of 0 is taken as a hit.
    return SegmentHitTest(a.X, a.Y, b.X, b.Y, x, y, tol) == 0;
}

// Appends a joint at view point q on member m, hosted by its end joints; its third coordinate is
// interpolated along the member. 0 when the joint table is full.
int AppendJointOnMember(ProgramState& s, GestureViewKind view, int m, ViewPoint q)
{
    const MemberRecord& member = s.MemberTable[m];
    const JointRecord& ja = s.JointTable[member.JointI];
    const JointRecord& jb = s.JointTable[member.JointJ];
    const ViewPoint a = PointOf(s, view, ja), b = PointOf(s, view, jb);
    const double t = std::hypot(q.X - a.X, q.Y - a.Y) / std::hypot(b.X - a.X, b.Y - a.Y);
    // Record 0 serves as the template, so every field not set below comes from it.
    JointRecord joint = s.JointTable[0];
    joint.HostJointI = member.JointI;
    joint.HostJointJ = member.JointJ;
    if (IsPlan(view)) {
        joint.X = static_cast<float>(q.X);
        joint.Y = static_cast<float>(q.Y);
        joint.Z = static_cast<float>(ja.Z + (jb.Z - ja.Z) * t);
        joint.InPlanBand = 1;
    } else {
        // In the section view, the cross coordinate is interpolated along the member, while h and
        // Z come from q.
        const bool alongX = SectionRunsAlongX(s);
        const double ca = alongX ? ja.Y : ja.X, cb = alongX ? jb.Y : jb.X;
        const double c = ca + (cb - ca) * t;
        joint.X = static_cast<float>(alongX ? q.X : c);
        joint.Y = static_cast<float>(alongX ? c : q.X);
        joint.Z = static_cast<float>(q.Y);
        joint.OnSectionPlane = 1;
    }
    return AppendJoint(s, joint);
}

}  // namespace

void IdentifyAtCursor(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y)
{
    StartIdentification(s, p, ViewportOf(s, view));
    p.PickCandidateCount = 0;
    p.PickCandidates.clear();
    const double tol = p.PickTolerance;
    // Only ranks below 1000 can make a joint current. A joint with a larger rank is still listed
    // as a candidate.
    double best = 1000;
    for (int i = 1; i <= s.JointCount; ++i) {
        const JointRecord& joint = s.JointTable[i];
        if (!InBand(view, joint)) continue;
        const ViewPoint q = PointOf(s, view, joint);
        // Hover uses a circle of the tolerance's radius, while the snapping routines use a square.
        if (std::hypot(q.X - x, q.Y - y) >= tol) continue;
        p.PickCandidates.push_back(i);
        const double rank = Rank(s, view, joint);
        // The comparison is strict, so among equal ranks the joint earlier in the table stays
        // current.
        if (rank < best) {
            best = rank;
            s.CurrentRecord = i;
            p.HoverKind = 2;
            p.HoverText = PickLanguageText(s, "NOKTA", "JOINT") + SignedNumber(i);
        }
    }
    p.PickCandidateCount = static_cast<int>(p.PickCandidates.size());
    if (p.PickCandidateCount >= 2) {
        // With two or more hits, HoverCode packs kind and record: joint 14 as kind 2 gives 142.
        // The text lists every candidate, e.g. label L with joints 3 and 8 reads "L 3, 8".
        p.HoverCode = p.HoverKind + 10 * s.CurrentRecord;
        std::string text = PickLanguageText(s, "NOKTA", "JOINT");
        for (std::size_t k = 0; k < p.PickCandidates.size(); ++k)
            text += (k > 0 ? "," : "") + SignedNumber(p.PickCandidates[k]);
        p.HoverText = text;
    }
    // Members are only searched when no joint is under the pointer.
    if (p.PickCandidateCount >= 1) return;

    for (int m = 1; m <= s.MemberCount; ++m) {
        if (!MemberInView(s, view, s.MemberTable[m]) || !MemberHit(s, view, s.MemberTable[m], x, y, tol)) continue;
        p.PickCandidates.push_back(m);
        // The first member hit in table order becomes current; later hits only join the candidate
        // list.
        if (p.PickCandidates.size() == 1) {
            s.CurrentRecord = m;
            p.HoverKind = 1;
            p.HoverText = MemberLabel(s, m);
        }
    }
    p.PickCandidateCount = static_cast<int>(p.PickCandidates.size());
    if (p.PickCandidateCount >= 2) {
        p.HoverCode = p.HoverKind + 10 * s.CurrentRecord;
        std::string text;
        for (std::size_t k = 0; k < p.PickCandidates.size(); ++k)
            text += (k > 0 ? "\r" : "") + MemberLabel(s, p.PickCandidates[k]);
        p.HoverText = text;
    }
}

void IdentifyElementAtCursor(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y)
{
    StartIdentification(s, p, ViewportOf(s, view));
    // While the deformed shape is shown, nothing is identified: the state stays as
    // StartIdentification left it.
    if (s.ShowDisplacements == 1) return;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[e];
        if (!ValidJoint(s, element.JointI) || !ValidJoint(s, element.JointJ)) continue;
        if (element.Member < 1 || element.Member > s.MemberCount) continue;
        const JointRecord& ja = s.JointTable[element.JointI];
        const JointRecord& jb = s.JointTable[element.JointJ];
        // In the plan, any nonzero PlanDrawState counts as shown, which is looser than
        // MemberInView's test for 1.
        const bool shown = IsPlan(view) ? s.MemberTable[element.Member].PlanDrawState != 0
                                        : ja.OnSectionPlane == 1 && jb.OnSectionPlane == 1;
        if (!shown) continue;
        const ViewPoint a = PointOf(s, view, ja), b = PointOf(s, view, jb);
        if (SegmentHitTest(a.X, a.Y, b.X, b.Y, x, y, p.PickTolerance) != 0) continue;
        s.CurrentRecord = e;
        p.HoverKind = 1;
        p.HoverText = s.MemberTable[element.Member].Name.trimmed() + " (" + std::to_string(element.JointI) + "-" +
                      std::to_string(element.JointJ) + ")";
        // The first element hit in table order wins.
        return;
    }
}

void PlanMemberAtCursor(ProgramState& s, CursorPickState& p, double x, double y)
{
    StartIdentification(s, p, s.PlanViewport);
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!MemberInView(s, GestureViewKind::Plan, member)) continue;
        if (!MemberHit(s, GestureViewKind::Plan, member, x, y, p.PickTolerance)) continue;
        s.CurrentRecord = m;
        p.HoverKind = 1;
        p.HoverText = MemberLabel(s, m);
        return;
    }
}

void SectionMemberAtCursor(ProgramState& s, CursorPickState& p, double h, double v)
{
    StartIdentification(s, p, s.SectionViewport);
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        // No band test is made here: every member with valid end joints can be picked in the
        // section view.
        if (!ValidJoint(s, member.JointI) || !ValidJoint(s, member.JointJ)) continue;
        if (!MemberHit(s, GestureViewKind::Section, member, h, v, p.PickTolerance)) continue;
        s.CurrentRecord = m;
        p.HoverKind = 1;
        p.HoverText = MemberLabel(s, m);
        return;
    }
}

SnappedPoint ScreenToModel(ProgramState& s, CursorPickState& p, GestureViewKind view, double px, double py)
{
    const Viewport& v = ViewportOf(s, view);
    SnappedPoint out;
    out.PixelX = px;
    out.PixelY = py;
    // Without a positive scale, only the click's pixels are returned, with X, Y and Joint left at
    // 0.
    if (v.Scale <= 0) return out;
    const double x = ModelX(v, px), y = ModelY(v, py);
    out.X = x;
    out.Y = y;
    p.PickTolerance = ToleranceOf(v);
    p.PickCandidateCount = 0;
    const double tol = p.PickTolerance;
    double best = 1000;
    for (int i = 1; i <= s.JointCount; ++i) {
        const JointRecord& joint = s.JointTable[i];
        if (!InBand(view, joint)) continue;
        const ViewPoint q = PointOf(s, view, joint);
        // The test is a square: both |dx| and |dy| must be below the tolerance.
        if (std::abs(q.X - x) >= tol || std::abs(q.Y - y) >= tol) continue;
        ++p.PickCandidateCount;
        const double rank = Rank(s, view, joint);
        if (rank < best) {
            best = rank;
            out.Joint = i;
            out.X = q.X;
            out.Y = q.Y;
        }
    }
    // Any candidate ends the search, even one ranked 1000 or more. In that case Joint stays 0 and
    // X, Y stay at the click point.
    if (p.PickCandidateCount > 0) return out;

    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!ValidJoint(s, member.JointI) || !ValidJoint(s, member.JointJ)) continue;
        const JointRecord& ja = s.JointTable[member.JointI];
        const JointRecord& jb = s.JointTable[member.JointJ];
        // Both ends must lie in the view's band, which is InPlanBand in the plan rather than
        // MemberInView's draw state.
        if (!InBand(view, ja) || !InBand(view, jb)) continue;
        const ViewPoint a = PointOf(s, view, ja), b = PointOf(s, view, jb);
        // A member seen end-on has no line to snap to (and no length to interpolate its height over).
        if (a.X == b.X && a.Y == b.Y) continue;
        // CurrentMember is set for every member examined here, not only for the one snapped to.
        s.CurrentMember = member;
        const int n = member.NodeSpacing > 0 ? member.NodeSpacing : 1;
        for (int k = 0; k <= n; ++k) {
            const ViewPoint q{a.X + k * (b.X - a.X) / n, a.Y + k * (b.Y - a.Y) / n};
            if (std::abs(q.X - x) >= tol || std::abs(q.Y - y) >= tol) continue;
            out.X = q.X;
            out.Y = q.Y;
            // A node-point snap moves the pixel to the node. A snap to the member's line below
            // leaves the click's pixel, which SnapClick recomputes.
            out.PixelX = PixelX(v, q.X);
            out.PixelY = PixelY(v, q.Y);
            out.Joint = AppendJointOnMember(s, view, m, q);
            return out;
        }
        const FootOfPerpendicular foot = PerpendicularFoot(a.X, a.Y, b.X, b.Y, x, y);
        // The foot of the perpendicular from the click onto the member's line is used when it lies
        // within the tolerance.
        if (foot.Distance < tol) {
            out.X = foot.X;
            out.Y = foot.Y;
            out.Joint = AppendJointOnMember(s, view, m, {foot.X, foot.Y});
            return out;
        }
    }
    return out;
}

SnappedPoint SnapClick(ProgramState& s, CursorPickState& p, GestureViewKind view, double px, double py)
{
    const Viewport& v = ViewportOf(s, view);
    SnappedPoint out;
    out.PixelX = px;
    out.PixelY = py;
    if (v.Scale <= 0) return out;
    out.X = ModelX(v, px);
    out.Y = ModelY(v, py);
    // A snap step of 0 or less cannot be rounded to: snapping is off then.
    if (s.SnapOn != 0 && s.SnapStep > 0) {
        const double step = s.SnapStep;
        // Rounding to the step: with step 0.5, x = 1.26 becomes nearbyint(2.52) × 0.5 = 1.5, and
        // the pixel moves to match.
        out.X = std::nearbyint(out.X / step) * step;
        out.Y = std::nearbyint(out.Y / step) * step;
        out.PixelX = PixelX(v, out.X);
        out.PixelY = PixelY(v, out.Y);
        return out;
    }
    if (s.GridOn != 0) {
        // Object snapping is used only when it produced a joint; otherwise the plain point is
        // kept. A joint may still have been appended to the table by this call.
        const SnappedPoint snapped = ScreenToModel(s, p, view, px, py);
        if (snapped.Joint != 0) {
            out = snapped;
            out.PixelX = PixelX(v, out.X);
            out.PixelY = PixelY(v, out.Y);
        }
    }
    return out;
}

int FindOrAddJoint(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y)
{
    const double tol = ToleranceOf(ViewportOf(s, view));
    p.PickTolerance = tol;
    p.PickCandidateCount = 0;
    double best = 1000;
    int found = 0;
    for (int i = 1; i <= s.JointCount; ++i) {
        const JointRecord& joint = s.JointTable[i];
        if (!InBand(view, joint)) continue;
        const ViewPoint q = PointOf(s, view, joint);
        if (std::abs(q.X - x) >= tol || std::abs(q.Y - y) >= tol) continue;
        // In the section view, the first joint in the square is returned without ranking. Only the
        // plan counts and ranks candidates.
        if (!IsPlan(view)) return i;
        ++p.PickCandidateCount;
        const double rank = Rank(s, view, joint);
        if (rank < best) {
            best = rank;
            found = i;
        }
    }
    // If every candidate ranked 1000 or more, found stays 0 and a new joint is added even though
    // joints lay under the pointer.
    if (found != 0) return found;

    JointRecord joint = s.JointTable[0];
    if (IsPlan(view)) {
        joint.X = static_cast<float>(x);
        joint.Y = static_cast<float>(y);
        // The new plan joint takes its height from the plan level at (x, y).
        joint.Z = static_cast<float>(PlanLevelAt(s, x, y));
        joint.InPlanBand = 1;
    } else {
        // The section view's h becomes the X or Y coordinate depending on the section's direction.
        // The other horizontal coordinate comes from SectionCrossCoordinate.
        const double c = SectionCrossCoordinate(s, x);
        const bool alongX = SectionRunsAlongX(s);
        joint.X = static_cast<float>(alongX ? x : c);
        joint.Y = static_cast<float>(alongX ? c : x);
        joint.Z = static_cast<float>(y);
        joint.OnSectionPlane = 1;
    }
    return AppendJoint(s, joint);
}

}  // namespace kiv3d
