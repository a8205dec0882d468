/*
 * Keeps a double-precision table of joint places indexed by joint number, filled from the typed
 * coordinates. Lookups answer from the table and fall back to the typed coordinates.
 */
#include "planeframe/analysis/elements/analysis_joint_places.h"

#include <algorithm>

namespace kiv1 {

void PlaceJointsAsTyped(PlaneProgramState& s)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    // The table holds the clamped JointCount + 1 entries, and entry 0 stays at the origin.
    s.AnalysisJointPlaces.assign(static_cast<std::size_t>(joints) + 1, {0.0, 0.0});
    for (int j = 1; j <= joints; ++j)
        s.AnalysisJointPlaces[static_cast<std::size_t>(j)] = {double(s.PlaneJointTable[j].X), double(s.PlaneJointTable[j].Y)};
}

JointPlace AnalysisJointPlace(const PlaneProgramState& s, int joint)
{
    if (joint >= 0 && static_cast<std::size_t>(joint) < s.AnalysisJointPlaces.size()) {
        const std::array<double, 2>& p = s.AnalysisJointPlaces[static_cast<std::size_t>(joint)];
        return {p[0], p[1]};
    }
    // A joint outside both the table and 0..MaxJoints gives the origin.
    if (joint < 0 || joint > MaxJoints) return {};
    return {double(s.PlaneJointTable[joint].X), double(s.PlaneJointTable[joint].Y)};
}

}  // namespace kiv1
