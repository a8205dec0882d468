#include "spaceframe/analysis/solution/renumber_for_profile.h"

#include "spaceframe/analysis/solution/profile_order.h"

namespace kiv3d {

void RenumberForProfile(ProgramState& s, AnalysisState& a)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    ends.reserve(static_cast<std::size_t>(s.AnalysisElementCount));
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        ends.emplace_back(s.AnalysisElementTable[e].JointI, s.AnalysisElementTable[e].JointJ);
    a.JointOrder = ProfileOrder(s.JointCount, ends);

    a.EquationCount = 0;
    for (std::int32_t p = 1; p <= s.JointCount; ++p) {
        JointRecord& joint = s.JointTable[a.JointOrder[p]];
        for (int d = 1; d <= 6; ++d)
            if (joint.Equation[d] > 0)
                joint.Equation[d] = ++a.EquationCount;
    }
}

}  // namespace kiv3d
