#pragma once
// A chain of plan beams for the view tests: joints at the plan points given, in the plan band, joined in
// order by members B1, B2, … that the plan draws.

#include "spaceframe/model/program_state.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kiv3d::testing {

inline void AddPlanChain(ProgramState& s, std::initializer_list<std::pair<int, int>> points)
{
    const int first = s.JointCount + 1;
    for (const auto& [x, y] : points) {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.InPlanBand = 1;
    }
    for (int i = first; i < s.JointCount; ++i) {
        MemberRecord& member = s.MemberTable[++s.MemberCount];
        member.JointI = i;
        member.JointJ = i + 1;
        member.PlanDrawState = 1;
        member.Name = "B" + std::to_string(s.MemberCount);
    }
}

}  // namespace kiv3d::testing
