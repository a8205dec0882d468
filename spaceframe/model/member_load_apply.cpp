#include "spaceframe/model/member_load_apply.h"

#include "spaceframe/model/end_results.h"
#include "spaceframe/model/member_load_editing.h"
#include "spaceframe/model/table_room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kiv3d {

namespace {

bool IsSelectedMember(const ProgramState& s, std::int32_t member)
{
    return member >= 1 && member <= std::min(s.MemberCount, ProgramState::MemberBound) &&
           s.MemberTable[static_cast<std::size_t>(member)].Selected != 0;
}

double PlanLength(const ProgramState& s, const MemberRecord& member)
{
    auto inTable = [&s](std::int32_t joint) { return joint >= 1 && joint <= std::min(s.JointCount, ProgramState::JointBound); };
    if (!inTable(member.JointI) || !inTable(member.JointJ)) return 0;
    const JointRecord& i = s.JointTable[static_cast<std::size_t>(member.JointI)];
    const JointRecord& j = s.JointTable[static_cast<std::size_t>(member.JointJ)];
    return std::hypot(static_cast<double>(j.X) - i.X, static_cast<double>(j.Y) - i.Y);
}

}  // namespace

bool ApplyPendingMemberLoads(ProgramState& s)
{
    std::vector<MemberLoadRecord> pending;
    for (int row = 1; row <= ProgramState::PendingMemberLoadBound; ++row)
        if (!IsEmptyLoad(s.PendingMemberLoads[static_cast<std::size_t>(row)]))
            pending.push_back(s.PendingMemberLoads[static_cast<std::size_t>(row)]);
    if (pending.empty()) return true;

    const int members = std::min(s.MemberCount, ProgramState::MemberBound);
    // The pending loads each selected member takes, in the order typed.
    std::vector<std::vector<MemberLoadRecord>> usable(static_cast<std::size_t>(members) + 1);
    for (int m = 1; m <= members; ++m) {
        if (!IsSelectedMember(s, m)) continue;
        const bool column = PlanLength(s, s.MemberTable[static_cast<std::size_t>(m)]) == 0;
        for (MemberLoadRecord load : pending) {
            if (column && load.LoadType == 0) continue;
            load.Member = m;
            usable[static_cast<std::size_t>(m)].push_back(load);
        }
    }

    const bool replace = s.MemberLoadEditMode == 0;
    std::array<bool, ProgramState::LoadCaseBound + 1> caseHasPending{};
    for (const MemberLoadRecord& load : pending)
        if (load.LoadCase <= ProgramState::LoadCaseBound) caseHasPending[load.LoadCase] = true;

    // Per selected member and case: how many of its pending loads of that case have taken an old row's place.
    std::vector<std::array<int, ProgramState::LoadCaseBound + 1>> taken(static_cast<std::size_t>(members) + 1);
    auto nextOfCase = [&](std::int32_t m, int loadCase) -> const MemberLoadRecord* {
        int seen = 0;
        for (const MemberLoadRecord& load : usable[static_cast<std::size_t>(m)]) {
            if (load.LoadCase != loadCase) continue;
            if (seen++ == taken[static_cast<std::size_t>(m)][static_cast<std::size_t>(loadCase)]) return &load;
        }
        return nullptr;
    };

    const int rows = std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    std::vector<MemberLoadRecord> packed;
    packed.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const MemberLoadRecord& old = s.MemberLoadTable[static_cast<std::size_t>(row)];
        if (old.Member <= 0 || IsEmptyLoad(old)) continue;
        const bool replaced = replace && IsSelectedMember(s, old.Member) && old.LoadCase <= ProgramState::LoadCaseBound &&
                              caseHasPending[old.LoadCase];
        if (!replaced) {
            packed.push_back(old);
            continue;
        }
        if (const MemberLoadRecord* load = nextOfCase(old.Member, old.LoadCase)) {
            packed.push_back(*load);
            ++taken[static_cast<std::size_t>(old.Member)][old.LoadCase];
        }
    }
    for (int m = 1; m <= members; ++m) {
        std::array<int, ProgramState::LoadCaseBound + 1> skipped{};
        for (const MemberLoadRecord& load : usable[static_cast<std::size_t>(m)]) {
            const std::size_t c = std::min<std::size_t>(load.LoadCase, ProgramState::LoadCaseBound);
            if (skipped[c] < taken[static_cast<std::size_t>(m)][c]) {
                ++skipped[c];
                continue;
            }
            packed.push_back(load);
        }
    }

    const long long needed = static_cast<long long>(packed.size());
    if (needed > s.MemberLoadCount && !HasRoomFor(s, ModelTable::MemberLoads, needed - s.MemberLoadCount)) return false;
    // Loads the analysis reads change: the results end.
    std::vector<MemberLoadRecord> before;
    for (int row = 1; row <= rows; ++row) {
        const MemberLoadRecord& old = s.MemberLoadTable[static_cast<std::size_t>(row)];
        if (old.Member > 0 && !IsEmptyLoad(old)) before.push_back(old);
    }
    if (packed != before) EndResults(s);
    std::copy(packed.begin(), packed.end(), s.MemberLoadTable.begin() + 1);
    for (int row = static_cast<int>(packed.size()) + 1; row <= rows; ++row)
        s.MemberLoadTable[static_cast<std::size_t>(row)] = s.MemberLoadTable[0];
    s.MemberLoadCount = static_cast<std::int32_t>(packed.size());
    return true;
}

}  // namespace kiv3d
