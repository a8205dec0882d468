/*
 * Lays out the profile from each element's pair of solver ends, three rows per joint; it needs the
 * solver numbers from RenumberJoints and must come before assembly.
 */
#include "planeframe/analysis/solution/build_skyline.h"

namespace kiv1 {

void BuildSkyline(const PlaneProgramState& s, PlaneAnalysisWork& w)
{
    std::vector<std::pair<int, int>> ends;
    ends.reserve(static_cast<std::size_t>(s.AnalysisElementCount));
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        ends.emplace_back(element.SolverJointI, element.SolverJointJ);
    }
    w.profile.layOut(SkylineRowHeights(s.HighestJoint, ends));
}

}  // namespace kiv1
