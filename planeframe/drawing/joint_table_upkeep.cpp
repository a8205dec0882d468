#include "planeframe/drawing/joint_table_upkeep.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv1 {
namespace {

// Use counts of joints 0..last + 1 by the members' ends; ends outside that range are not counted.
std::vector<int> UseCounts(const PlaneProgramState& s, int last)
{
    std::vector<int> uses(static_cast<std::size_t>(last) + 2, 0);
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        for (const int end : {int(member.JointI), int(member.JointJ)})
            if (end >= 0 && end <= last) ++uses[static_cast<std::size_t>(end)];
    }
    return uses;
}

void RemoveJoint(PlaneProgramState& s, int n, int last, std::vector<int>& uses)
{
    --s.JointCount;
    for (int i = n; i <= last; ++i) {
        const bool fromTable = i + 1 <= MaxJoints;
        s.PlaneJointTable[i] = fromTable ? s.PlaneJointTable[i + 1] : PlaneJointRecord{};
        s.PlaneJointLoadTable[i] = fromTable ? s.PlaneJointLoadTable[i + 1] : PlaneJointLoadRecord{};
        uses[static_cast<std::size_t>(i)] = uses[static_cast<std::size_t>(i) + 1];
    }
    uses[static_cast<std::size_t>(last) + 1] = 0;
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        PlaneMemberRecord& member = s.PlaneMemberTable[m];
        if (member.JointI >= n) --member.JointI;
        if (member.JointJ >= n) --member.JointJ;
    }
}

void FindHostLines(PlaneProgramState& s)
{
    const int joints = s.JointCount;
    for (int n = 1; n <= joints; ++n) {
        s.PlaneJointTable[n].HostJointI = 0;
        s.PlaneJointTable[n].HostJointJ = 0;
    }
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const int a = s.PlaneMemberTable[m].JointI, b = s.PlaneMemberTable[m].JointJ;
        if (!PlaneJointTableType::holds(a) || !PlaneJointTableType::holds(b)) continue;
        const double xa = s.PlaneJointTable[a].X, ya = s.PlaneJointTable[a].Y;
        const double xb = s.PlaneJointTable[b].X, yb = s.PlaneJointTable[b].Y;
        const double length = std::hypot(xb - xa, yb - ya);
        if (!(length > 0)) continue;
        // A joint on the member lies within its box widened by 0.2 m: da + db < L + 0.1 keeps it within
        // 0.05 m of the ends along the line, and it is within 0.1 m across it.
        const double left = std::min(xa, xb) - 0.2, right = std::max(xa, xb) + 0.2;
        const double bottom = std::min(ya, yb) - 0.2, top = std::max(ya, yb) + 0.2;
        for (int n = 1; n <= joints; ++n) {
            if (n == a || n == b) continue;
            PlaneJointRecord& joint = s.PlaneJointTable[n];
            const double xn = joint.X, yn = joint.Y;
            if (xn < left || xn > right || yn < bottom || yn > top) continue;
            const double off = std::fabs(xn * (ya - yb) + xa * (yb - yn) + xb * (yn - ya)) / length;
            if (!(off < 0.1)) continue;
            const double da = std::hypot(xn - xa, yn - ya), db = std::hypot(xn - xb, yn - yb);
            if (da > 0.1 && db > 0.1 && da + db < length + 0.1) {
                joint.HostJointI = static_cast<std::int16_t>(a);
                joint.HostJointJ = static_cast<std::int16_t>(b);
            }
        }
    }
}

void SetAutomaticSupports(PlaneProgramState& s)
{
    const int joints = s.JointCount;
    const std::vector<int> uses = UseCounts(s, joints);
    // The member at each joint used exactly once.
    std::vector<int> onlyMember(static_cast<std::size_t>(joints) + 1, 0);
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = members; m >= 1; --m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        for (const int end : {int(member.JointI), int(member.JointJ)})
            if (end >= 1 && end <= joints) onlyMember[static_cast<std::size_t>(end)] = m;
    }
    for (int j = 1; j <= joints; ++j) {
        PlaneJointRecord& joint = s.PlaneJointTable[j];
        if (joint.SupportChanged != 0) continue;
        joint.Support = 0;
        if (uses[static_cast<std::size_t>(j)] != 1 || joint.HostJointI != 0 || joint.HostJointJ != 0) continue;
        const PlaneMemberRecord& member = s.PlaneMemberTable[onlyMember[static_cast<std::size_t>(j)]];
        const int endCode = member.JointI == j ? member.HingeI : member.HingeJ;
        joint.Support = endCode == 0 ? 1 : 2;
        if (member.Ix == 0) joint.Support = 3;
    }
}

}  // namespace

void PurgeUnusedJoints(PlaneProgramState& s)
{
    s.JointCount = std::clamp(s.JointCount, 0, MaxJoints);
    const int last = s.JointCount;
    // Use counts for every joint the table can hold (not a fixed 1000).
    std::vector<int> uses = UseCounts(s, last);
    if (last + 1 <= MaxJoints) {
        PlaneJointRecord& behind = s.PlaneJointTable[last + 1];
        behind.X = behind.Y = 0;
        behind.HostJointI = behind.HostJointJ = 0;
    }
    for (int n = last; n >= 1; --n)
        if (uses[static_cast<std::size_t>(n)] <= 0) RemoveJoint(s, n, last, uses);
    FindHostLines(s);
    SetAutomaticSupports(s);
}

}  // namespace kiv1
