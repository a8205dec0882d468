// The host joints as the on-member rule gives them when every joint is tested against every member, in
// member order: the reference for the grid search (tests and benchmarks).
#pragma once

#include <utility>
#include <vector>

#include "spaceframe/model/joint_hosts_and_supports.h"

namespace kiv3d::testing {

inline std::vector<std::pair<int, int>> HostsByEveryPair(const ProgramState& s)
{
    std::vector<std::pair<int, int>> hosts(static_cast<std::size_t>(s.JointCount) + 1, {0, 0});
    const auto point = [&](int j) { return HostPoint{s.JointTable[j].X, s.JointTable[j].Y, s.JointTable[j].Z}; };
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (member.JointI < 1 || member.JointI > s.JointCount || member.JointJ < 1 || member.JointJ > s.JointCount)
            continue;
        for (int j = 1; j <= s.JointCount; ++j) {
            if (j == member.JointI || j == member.JointJ) continue;
            auto& host = hosts[static_cast<std::size_t>(j)];
            const MemberHostTest test = TestJointOnMember(point(j), point(member.JointI), point(member.JointJ));
            if (test == MemberHostTest::OnMember || (test == MemberHostTest::OnVerticalMember && host.first + host.second == 0))
                host = {member.JointI, member.JointJ};
        }
    }
    return hosts;
}

}  // namespace kiv3d::testing
