#include "planeframe/drawing/joint_table_upkeep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mechanics/joint_on_member_line.h"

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

// True when joint n lies on the member from joint a to joint b as the analysis splits members
// (platform::mechanics::JointOnMemberLine, the one rule of both).
bool LiesOnMemberLine(const PlaneProgramState& s, int a, int b, int n)
{
    if (n == a || n == b) return false;
    const PlaneJointRecord& ja = s.PlaneJointTable[a];
    const PlaneJointRecord& jb = s.PlaneJointTable[b];
    const PlaneJointRecord& jn = s.PlaneJointTable[n];
    return platform::mechanics::JointOnMemberLine(ja.X, ja.Y, jb.X, jb.Y, jn.X, jn.Y);
}

bool HoldsMemberEnds(const PlaneProgramState& s, const PlaneMemberRecord& member)
{
    return PlaneJointTableType::holds(member.JointI) && PlaneJointTableType::holds(member.JointJ);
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
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        if (!HoldsMemberEnds(s, member)) continue;
        for (int n = 1; n <= joints; ++n)
            if (LiesOnMemberLine(s, member.JointI, member.JointJ, n)) {
                s.PlaneJointTable[n].HostJointI = member.JointI;
                s.PlaneJointTable[n].HostJointJ = member.JointJ;
            }
    }
}

// A joint no member ends at is still part of the model when it lies on a member and carries a load
// or a support the user typed: the analysis splits the member there and applies them.
bool KeptOnAMember(const PlaneProgramState& s, int n)
{
    const PlaneJointRecord& joint = s.PlaneJointTable[n];
    const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[n];
    bool carries = joint.SupportChanged != 0 && joint.Support >= 1 && joint.Support <= 3;
    for (int k = 1; k < static_cast<int>(loads.M.size()) && !carries; ++k)
        carries = loads.M[k] != 0 || loads.Px[k] != 0 || loads.Py[k] != 0;
    if (!carries) return false;
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        if (HoldsMemberEnds(s, member) && LiesOnMemberLine(s, member.JointI, member.JointJ, n)) return true;
    }
    return false;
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
        // Code 3 is a free end: the analysis leaves it out, so it is drawn and stored without support.
        if (endCode == 3) continue;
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
    // Decided on the joints as they stand, before any removal renumbers them.
    std::vector<char> keep(static_cast<std::size_t>(last) + 1, 0);
    for (int n = 1; n <= last; ++n)
        if (uses[static_cast<std::size_t>(n)] <= 0) keep[static_cast<std::size_t>(n)] = KeptOnAMember(s, n);
    for (int n = last; n >= 1; --n)
        if (uses[static_cast<std::size_t>(n)] <= 0 && !keep[static_cast<std::size_t>(n)]) RemoveJoint(s, n, last, uses);
    UpdateHostsAndAutomaticSupports(s);
}

void UpdateHostsAndAutomaticSupports(PlaneProgramState& s)
{
    s.JointCount = std::clamp(s.JointCount, 0, MaxJoints);
    FindHostLines(s);
    SetAutomaticSupports(s);
}

}  // namespace kiv1
