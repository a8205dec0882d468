/*
 * Turns a member's load type in one loading into the uniform and point loads on one of its
 * analysis elements, in the element's axes. It reads the member's end joints for the load's frame,
 * and the element's direction and stretch along the member from ElementWork, and fills `loads`
 * from scratch. Each refused input returns an AnalysisProblem with Turkish and English text naming
 * the member, the loading and the load type; success returns nullopt.
 */
#include "planeframe/analysis/elements/element_span_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/model/fixed_name.h"
#include "platform/mechanics/member_load_place.h"
#include "platform/text/member_load_place_words.h"

namespace kiv1 {

MaybeProblem ElementSpanLoads(const PlaneProgramState& s, int element, const ElementWork& work, int loading,
                              LocalSpanLoads& loads)
{
    loads = LocalSpanLoads{};
    const PlaneAnalysisElementRecord& e = s.PlaneAnalysisElementTable[element];
    const PlaneMemberRecord& member = s.PlaneMemberTable[e.Member];
    const int row = member.LoadType[loading];
    // Row 0 means the member has no load type in this loading: no loads and no problem.
    if (row == 0) return std::nullopt;
    const PlaneLoadTypeRecord& type = s.PlaneLoadTypeTable[row];

    const JointPlace mi = AnalysisJointPlace(s, member.JointI), mj = AnalysisJointPlace(s, member.JointJ);
    const double memberDx = mj.x - mi.x;
    const double memberLength = std::hypot(memberDx, mj.y - mi.y);
    const bool projected = type.LoadType != 0;
    const double c = work.c, s_ = work.s;

    auto problem = [&](const std::string& turkish, const std::string& english) {
        const std::string name = TrimRight(member.Name);
        return AnalysisProblem{"Uye " + name + ", " + std::to_string(loading) + ". yukleme, yuk tipi " + std::to_string(row) + ": " + turkish,
                               "Member " + name + ", loading " + std::to_string(loading) + ", load type " + std::to_string(row) + ": " + english};
    };

    // The tolerance grows with the larger distance of the member's ends from the origin.
    const double tolerance = platform::mechanics::LoadPlaceTolerance(std::max(std::hypot(mi.x, mi.y), std::hypot(mj.x, mj.y)));
    const bool vertical = platform::mechanics::WithoutPlanLength(std::fabs(memberDx), tolerance);

    if (!std::isfinite(type.Q)) return problem("yayili yuk gecersiz.", "the uniform load is not valid.");
    if (!projected) {
        loads.transverse = type.Q;
    } else if (!vertical) {
        // Vertical load per metre of horizontal projection: |c| per metre of element, of which c
        // lies across the element and s along it (downward is +y in the analysis frame). A member
        // without plan length carries nothing of it.
        loads.transverse = type.Q * std::fabs(c) * c;
        // E.g. c = 0.6, s = 0.8, Q = 10: 6 per metre of element, split into 3.6 across and 4.8
        // along, whose resultant is 6.
        loads.axial = type.Q * std::fabs(c) * s_;
    }

    const double reach = projected ? std::fabs(memberDx) : memberLength;
    const double elementLength = work.section.length;
    const double span = work.endAlongMember - work.startAlongMember;
    // Slot 0 is not used; a zero load is skipped before its values are checked.
    for (int p = 1; p < PointLoadSlots; ++p) {
        const double load = type.P[p];
        if (load == 0) continue;
        const double a = type.A[p];
        if (!std::isfinite(load) || !std::isfinite(a)) return problem("tekil yuk gecersiz.", "a point load is not valid.");
        if (projected && vertical)
            return problem("dusey uyede yatay izdusumune gore tekil yuk tanimlanamaz.",
                           "a point load given over the horizontal projection cannot act on a vertical member.");
        if (platform::mechanics::PlaceBeyondMember(a, reach, tolerance)) {
            // Kiv3D's words for a point load off its member.
            const platform::text::MemberLoadWords words = platform::text::PointLoadOffItsMember(a, reach, {"uye", "uyenin"}, p);
            return problem(words.Turkish + ".", words.English + ".");
        }
        // Distance along the member axis, from its JointI.
        double along = platform::mechanics::PlaceOnMember(a, reach);
        // Horizontal distance to distance along the axis: dx = 3, length 5 and a = 1.5 give 2.5.
        if (projected) along *= memberLength / std::fabs(memberDx);
        // The element whose stretch holds it: (start, end], the first element from its start on.
        const bool first = work.startAlongMember <= 0;
        // A load at a joint between two elements goes to the one ending there; the element
        // reaching the member's end also takes anything placed past that end.
        const bool inside = (along > work.startAlongMember || (first && along >= work.startAlongMember)) &&
                            (along <= work.endAlongMember || work.endAlongMember >= memberLength);
        if (!inside || !(span > 0)) continue;
        // The place within the stretch is scaled to the element's own length and clamped to its
        // ends: start 2, end 6, along 3 and length 4 give at = 1.
        const double at = std::fmin(std::fmax((along - work.startAlongMember) / span, 0.0), 1.0) * elementLength;
        if (!projected)
            loads.points.push_back({at, load, 0});
        else
            loads.points.push_back({at, load * c, load * s_});
    }
    return std::nullopt;
}

}  // namespace kiv1
