// A member-load row for tests: member, load case, Q1, Q2, A1, A2 (A2 1000 is the full length), direction
// (2: local y) and load type (1: per metre of member); and the member-load table written and read whole.
#pragma once

#include <cstdint>
#include <vector>

#include "spaceframe/model/model_records.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d::testing {

inline MemberLoadRecord MemberLoadRow(int member, int loadCase, float q1, float q2 = 0, float a1 = 0,
                                      float a2 = 1000, int direction = 2, int type = 1)
{
    MemberLoadRecord r;
    r.Member = member;
    r.LoadCase = static_cast<std::uint8_t>(loadCase);
    r.Direction = static_cast<std::uint8_t>(direction);
    r.LoadType = static_cast<std::uint8_t>(type);
    r.Q1 = q1;
    r.Q2 = q2;
    r.A1 = a1;
    r.A2 = a2;
    return r;
}

// The short name the editor's tests write rows with (`using member_load_rows::Load;`), MemberLoadRow's
// defaults holding; in a namespace of its own so that a test with a Load of its own keeps it.
namespace member_load_rows {
template <typename... Values>
MemberLoadRecord Load(Values... values)
{
    return MemberLoadRow(values...);
}
}  // namespace member_load_rows

// The table's rows 1..n become `rows` and MemberLoadCount n.
inline void SetMemberLoadTable(ProgramState& s, const std::vector<MemberLoadRecord>& rows)
{
    for (std::size_t n = 0; n < rows.size(); ++n) s.MemberLoadTable[n + 1] = rows[n];
    s.MemberLoadCount = static_cast<std::int32_t>(rows.size());
}

// Rows 1..MemberLoadCount of the table.
inline std::vector<MemberLoadRecord> MemberLoadTableRows(const ProgramState& s)
{
    return {s.MemberLoadTable.begin() + 1, s.MemberLoadTable.begin() + 1 + s.MemberLoadCount};
}

}  // namespace kiv3d::testing
