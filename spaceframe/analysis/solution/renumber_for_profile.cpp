/*
 * Takes the joint order from ProfileOrder, then numbers the equations in that order. On entry
 * JointRecord.Equation holds counts, and above 0 marks a direction in use. On exit it holds
 * equation numbers 1..EquationCount, or 0.
 */
#include "spaceframe/analysis/solution/renumber_for_profile.h"

#include "spaceframe/analysis/solution/profile_order.h"
#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>

namespace kiv3d {

void RenumberForProfile(ProgramState& s, AnalysisState& a)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    ends.reserve(static_cast<std::size_t>(s.AnalysisElementCount));
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        ends.emplace_back(s.AnalysisElementTable[e].JointI, s.AnalysisElementTable[e].JointJ);
    a.JointOrder = ProfileOrder(s.JointCount, ends);

    // TurningJoints reads the counts before the numbering below overwrites them, so this loop must
    // stay ahead of it.
    a.TurningJoints.assign(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1, 0);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const auto& engaged = s.JointTable[j].Equation;
        a.TurningJoints[static_cast<std::size_t>(j)] = engaged[4] > 0 || engaged[5] > 0 || engaged[6] > 0;
    }
    a.EquationCount = 0;
    for (std::int32_t p = 1; p <= s.JointCount; ++p) {
        JointRecord& joint = s.JointTable[a.JointOrder[p]];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        for (int d = 1; d <= 6; ++d)
            joint.Equation[d] = joint.Equation[d] > 0 && !held[static_cast<std::size_t>(d)] ? ++a.EquationCount : 0;
    }
}

}  // namespace kiv3d
