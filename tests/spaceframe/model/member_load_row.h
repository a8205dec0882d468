// A member-load row for tests: member, load case, Q1, Q2, A1, A2 (A2 1000 is the full length), direction
// (2: local y) and load type (1: per metre of member).
#pragma once

#include <cstdint>

#include "spaceframe/model/model_records.h"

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

}  // namespace kiv3d::testing
