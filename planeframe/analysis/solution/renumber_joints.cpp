/*
 * Gives the joints solver numbers. It builds one neighbour list per end number from the elements'
 * solver ends and marks the joints those ends reach. It then reorders them and writes the results
 * into JointRenumbering and every element's solver ends.
 */
#include "planeframe/analysis/solution/renumber_joints.h"

#include <algorithm>

#include "planeframe/analysis/solution/joint_reordering.h"

namespace kiv1 {

void RenumberJoints(PlaneProgramState& s, PlaneAnalysisWork& w)
{
    const int joints = s.JointCount;
    int highest = 0;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        // Ends numbered 0 never raise the highest number, so only ends with unknowns count.
        highest = std::max({highest, int(element.SolverJointI), int(element.SolverJointJ)});
    }
    std::vector<std::vector<int>> neighbours(static_cast<std::size_t>(highest) + 1);
    w.jointConnected.assign(static_cast<std::size_t>(joints) + 1, 0);
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const int a = element.SolverJointI, b = element.SolverJointJ;
        if (a > 0) {
            // The other end is recorded even when it is 0; the reordering takes 0 as a neighbour
            // that never moves.
            neighbours[a].push_back(b);
            w.jointConnected[a] = 1;
        }
        if (b > 0) {
            neighbours[b].push_back(a);
            w.jointConnected[b] = 1;
        }
    }
    const std::vector<int> newNumber = ReorderJoints(highest, neighbours);

    s.HighestJoint = highest;
    s.JointRenumbering.assign(static_cast<std::size_t>(joints) + 1, 0);
    // Joints above the highest end number keep their own number.
    for (int j = 1; j <= joints; ++j) s.JointRenumbering[j] = j <= highest ? newNumber[j] : j;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        // A joint left out gets solver end 0 whatever its renumbering, so assembly skips that end.
        element.SolverJointI = static_cast<std::int16_t>(w.jointLeftOut[element.JointI] ? 0 : s.JointRenumbering[element.JointI]);
        element.SolverJointJ = static_cast<std::int16_t>(w.jointLeftOut[element.JointJ] ? 0 : s.JointRenumbering[element.JointJ]);
    }
}

}  // namespace kiv1
