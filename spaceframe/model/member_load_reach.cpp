#include "spaceframe/model/member_load_reach.h"

#include "platform/mechanics/member_load_place.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

bool MemberLoadReachesMember(double A1, double A2, double memberLength, double tolerance)
{
    if (A2 == 0)
        return !platform::mechanics::PlaceBeyondMember(A1, memberLength, tolerance);
    return A2 > 0 && A1 < memberLength && A1 + A2 > 0 && A1 >= -tolerance;
}

bool MemberLoadCutAtMemberEnd(double A1, double A2, double memberLength, double tolerance)
{
    return A2 > 0 && A2 < ToTheMemberEnd && A1 + A2 > memberLength + tolerance;
}

double MemberLoadTolerance(const ProgramState& s, const MemberRecord& member)
{
    const JointRecord& I = s.JointTable[static_cast<std::size_t>(member.JointI)];
    const JointRecord& J = s.JointTable[static_cast<std::size_t>(member.JointJ)];
    const double reach = std::max(std::hypot(double(I.X), double(I.Y), double(I.Z)), std::hypot(double(J.X), double(J.Y), double(J.Z)));
    return platform::mechanics::LoadPlaceTolerance(reach);
}

double MemberLengthForLoad(const ProgramState& s, const MemberRecord& member, int loadType)
{
    const JointRecord& I = s.JointTable[static_cast<std::size_t>(member.JointI)];
    const JointRecord& J = s.JointTable[static_cast<std::size_t>(member.JointJ)];
    const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y, dz = loadType == 0 ? 0.0 : double(J.Z) - I.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool IsVerticalMember(double dx, double dy, double dz)
{
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0))
        return false;
    return std::fabs(std::nearbyint(dz / length * 100000.0)) >= 100000.0;
}

bool MemberWithoutPlanLength(const ProgramState& s, const MemberRecord& member)
{
    const JointRecord& I = s.JointTable[static_cast<std::size_t>(member.JointI)];
    const JointRecord& J = s.JointTable[static_cast<std::size_t>(member.JointJ)];
    const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y;
    return platform::mechanics::WithoutPlanLength(std::hypot(dx, dy), MemberLoadTolerance(s, member));
}

namespace {

enum class LeftOut { OutsideMember, NoPlanPlace, NoPlanLength, CutAtEnd };

// Calls `visit(row, why)` for every member load the analysis leaves out, or leaves out a part of.
template <typename Visit>
void forEachLeftOutLoad(const ProgramState& s, Visit visit)
{
    const std::int32_t joints =
        std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    const std::int32_t members =
        std::clamp<std::int32_t>(s.MemberCount, 0, static_cast<std::int32_t>(s.MemberTable.size()) - 1);
    const std::int32_t loads =
        std::clamp<std::int32_t>(s.MemberLoadCount, 0, static_cast<std::int32_t>(s.MemberLoadTable.size()) - 1);
    for (std::int32_t row = 1; row <= loads; ++row) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        if (load.Member < 1 || load.Member > members || (load.Q1 == 0 && load.Q2 == 0))
            continue;
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(load.Member)];
        if (member.JointI < 1 || member.JointI > joints || member.JointJ < 1 || member.JointJ > joints)
            continue;
        if (load.LoadType == 0 && MemberWithoutPlanLength(s, member))
            visit(row, load.A2 == 0 ? LeftOut::NoPlanPlace : LeftOut::NoPlanLength);
        else {
            const double length = MemberLengthForLoad(s, member, load.LoadType), tolerance = MemberLoadTolerance(s, member);
            if (!MemberLoadReachesMember(load.A1, load.A2, length, tolerance))
                visit(row, LeftOut::OutsideMember);
            else if (MemberLoadCutAtMemberEnd(load.A1, load.A2, length, tolerance))
                visit(row, LeftOut::CutAtEnd);
        }
    }
}

std::vector<std::int32_t> leftOutLoads(const ProgramState& s, LeftOut reason)
{
    std::vector<std::int32_t> rows;
    forEachLeftOutLoad(s, [&](std::int32_t row, LeftOut why) {
        if (why == reason)
            rows.push_back(row);
    });
    return rows;
}

}  // namespace

std::vector<std::int32_t> MemberLoadsOutsideTheirMembers(const ProgramState& s)
{
    return leftOutLoads(s, LeftOut::OutsideMember);
}

std::vector<std::int32_t> MemberPointLoadsWithoutPlanPlace(const ProgramState& s)
{
    return leftOutLoads(s, LeftOut::NoPlanPlace);
}

std::vector<std::int32_t> MemberLoadsWithoutPlanLength(const ProgramState& s)
{
    return leftOutLoads(s, LeftOut::NoPlanLength);
}

std::vector<std::int32_t> MemberLoadsCutAtTheirMemberEnd(const ProgramState& s)
{
    return leftOutLoads(s, LeftOut::CutAtEnd);
}

}  // namespace kiv3d
