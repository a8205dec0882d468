/*
 * Turns a dragged pixel rectangle into marks on joints or members. RectOf maps the corners to a
 * model rectangle and takes the window kind from the drag direction. Select walks the joint or
 * member table, using lambdas that say which records may be caught and where each joint lies in
 * the view. It sets Selected to 1 and counts every mark. MemberCaught tests crossing windows
 * against the four edges through SegmentIntersection.
 */
#include "spaceframe/views/window_selection.h"

#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv3d {

namespace {

bool Coincide(double ax, double ay, double bx, double by)
{
    // The tolerance is a square, 0.001 in each axis separately.
    return std::abs(ax - bx) < 0.001 && std::abs(ay - by) < 0.001;
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

// The rectangle in model coordinates and whether it is a crossing window.
struct ModelRect {
    double Left = 0, Right = 0, Bottom = 0, Top = 0;
    bool Crossing = false;
    bool Contains(double x, double y) const { return Left <= x && x <= Right && Bottom <= y && y <= Top; }
};

ModelRect RectOf(const Viewport& v, const std::array<double, 4>& r)
{
    ModelRect m;
    m.Left = ModelX(v, r[0]);
    m.Right = ModelX(v, r[2]);
    m.Top = ModelY(v, r[1]);
    m.Bottom = ModelY(v, r[3]);
    // Pixel y grows downward, so Top comes from r[1]. After the swaps, Left ≤ Right and Bottom ≤
    // Top in either drag direction.
    m.Crossing = r[2] - r[0] < 0 || r[3] - r[1] < 0;
    if (m.Left > m.Right) std::swap(m.Left, m.Right);
    if (m.Bottom > m.Top) std::swap(m.Bottom, m.Top);
    return m;
}

// Whether the member from A to B is caught by the rectangle.
bool MemberCaught(const ModelRect& r, double ax, double ay, double bx, double by)
{
    // Both ends inside catch the member in either kind of window.
    if (r.Contains(ax, ay) && r.Contains(bx, by)) return true;
    if (!r.Crossing) return false;
    // When the bounding boxes do not overlap, no edge can be crossed.
    if (std::max(ax, bx) < r.Left || std::min(ax, bx) > r.Right || std::max(ay, by) < r.Bottom ||
        std::min(ay, by) > r.Top)
        return false;
    const double edges[4][4] = {{r.Left, r.Bottom, r.Right, r.Bottom},
                                {r.Left, r.Top, r.Right, r.Top},
                                {r.Left, r.Bottom, r.Left, r.Top},
                                {r.Right, r.Bottom, r.Right, r.Top}};
    // Code 2 requires the meeting point to lie on both the member and the edge.
    for (const auto& e : edges)
        if (SegmentIntersection(ax, ay, bx, by, e[0], e[1], e[2], e[3]).Code == 2) return true;
    return false;
}

bool ValidJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

template <typename JointTest, typename JointPoint>
SelectionResult Select(ProgramState& s, const ModelRect& rect, JointTest canCatchJoint, JointPoint point,
                       bool memberMayBeCaught(const ProgramState&, const MemberRecord&))
{
    SelectionResult result;
    if (s.SelectionTarget == 1) {
        // Joints caught again are listed in LastSelected again; marks from earlier selections are
        // counted but never cleared.
        for (int j = 1; j <= s.JointCount; ++j) {
            JointRecord& joint = s.JointTable[j];
            const auto [x, y] = point(joint);
            if (canCatchJoint(joint) && rect.Contains(x, y)) {
                joint.Selected = 1;
                result.LastSelected.push_back(j);
            }
            if (joint.Selected == 1) ++result.SelectedCount;
        }
        if (!result.LastSelected.empty()) s.Host().RedrawAllViews();
        return result;
    }
    for (int i = 1; i <= s.MemberCount; ++i) {
        MemberRecord& member = s.MemberTable[i];
        if (!memberMayBeCaught(s, member)) continue;
        // Reached only after memberMayBeCaught, whose plan and section versions both check the two
        // joint numbers.
        const auto [ax, ay] = point(s.JointTable[member.JointI]);
        const auto [bx, by] = point(s.JointTable[member.JointJ]);
        if (!MemberCaught(rect, ax, ay, bx, by)) continue;
        member.Selected = 1;
        result.LastSelected.push_back(i);
        ++result.MembersCaught;
    }
    for (int i = 1; i <= s.MemberCount; ++i)
        if (s.MemberTable[i].Selected == 1) ++result.SelectedCount;
    if (result.MembersCaught > 0) s.Host().RedrawAllViews();
    return result;
}

}  // namespace

SegmentMeeting SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4)
{
    SegmentMeeting m;
    double ix = 0, iy = 0;
    // Ends that coincide give the meeting point directly, so segments joined at an end meet even
    // when they are collinear.
    if (Coincide(x1, y1, x3, y3) || Coincide(x1, y1, x4, y4)) {
        ix = x1;
        iy = y1;
    } else if (Coincide(x2, y2, x3, y3) || Coincide(x2, y2, x4, y4)) {
        ix = x2;
        iy = y2;
    } else {
        const double dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
        // Parallel lines (or a segment of no length, which has no direction) never meet.
        const double cross = dx1 * dy2 - dy1 * dx2;
        if (cross == 0) return m;
        // The meeting point of the two unbounded lines.
        const double t = ((x3 - x1) * dy2 - (y3 - y1) * dx2) / cross;
        ix = x1 + t * dx1;
        iy = y1 + t * dy1;
    }
    m.X = ix;
    m.Y = iy;
    // Detour test: for (1,0) on (1,-1)–(1,1), 1 + 1 = 2 ≤ 2.01, so the point lies on segment 2.
    if (Distance(x3, y3, ix, iy) + Distance(ix, iy, x4, y4) > Distance(x3, y3, x4, y4) + 0.01) return m;
    m.Code = 1;
    const double d1 = Distance(ix, iy, x1, y1), d2 = Distance(ix, iy, x2, y2);
    // On a tie, end 1 is taken as the nearer end.
    if (d1 > d2) {
        m.NearEnd = 2;
        m.NearDistance = d2;
    } else {
        m.NearEnd = 1;
        m.NearDistance = d1;
    }
    if (d1 + d2 <= Distance(x1, y1, x2, y2) + 0.01) m.Code = 2;
    return m;
}

SelectionResult PlanWindowSelect(ProgramState& s, const std::array<double, 4>& pickRect)
{
    const ModelRect rect = RectOf(s.PlanViewport, pickRect);
    // Joints outside the plan's height band cannot be caught; members are caught only when their
    // PlanDrawState is nonzero.
    const HeightBand band = PlanLevelBand(s);
    return Select(
        s, rect, [&](const JointRecord& j) { return band.Contains(j.Z); },
        [](const JointRecord& j) { return std::pair<double, double>(j.X, j.Y); },
        [](const ProgramState& st, const MemberRecord& m) {
            return m.PlanDrawState != 0 && ValidJoint(st, m.JointI) && ValidJoint(st, m.JointJ);
        });
}

SelectionResult SectionWindowSelect(ProgramState& s, const std::array<double, 4>& pickRect)
{
    const ModelRect rect = RectOf(s.SectionViewport, pickRect);
    // Joints need OnSectionPlane equal to 1, while a member needs both ends with a nonzero
    // OnSectionPlane.
    return Select(
        s, rect, [](const JointRecord& j) { return j.OnSectionPlane == 1; },
        [&](const JointRecord& j) { return std::pair<double, double>(SectionH(s, j), j.Z); },
        [](const ProgramState& st, const MemberRecord& m) {
            return ValidJoint(st, m.JointI) && ValidJoint(st, m.JointJ) &&
                   st.JointTable[m.JointI].OnSectionPlane != 0 && st.JointTable[m.JointJ].OnSectionPlane != 0;
        });
}

}  // namespace kiv3d
