/*
 * Reads the solved displacements of the last run out of StiffnessProfile, where the load vectors
 * follow the profile, LoadingSlots values per equation. A solver joint r owns equations 3r−2, 3r−1
 * and 3r, in the order rotation, x, y. A model joint is mapped to its solver joint through
 * JointRenumbering. A joint left out as a free end is instead passed to FreeEndDisplacement.
 */
#include "planeframe/analysis/results/joint_displacement.h"

#include <algorithm>

#include "planeframe/analysis/results/free_end_displacement.h"
#include "planeframe/analysis/solution/skyline_profile.h"

namespace kiv1 {

std::size_t LoadVectorIndex(const PlaneProgramState& s, int n, int k)
{
    // DiagonalAddress[EquationCount] marks the end of the profile. For example, equation 4 under
    // loading 2 sits 3·LoadingSlots + 2 places past it.
    return s.DiagonalAddress[static_cast<std::size_t>(s.EquationCount)] + LoadingSlots * static_cast<std::size_t>(n - 1) + k;
}

JointDisplacement SolverJointDisplacement(const PlaneProgramState& s, int r, int loading)
{
    // 3r > EquationCount means joint r has no equations. The size check keeps the
    // DiagonalAddress[EquationCount] read inside the vector.
    if (r <= 0 || 3 * r > s.EquationCount || loading < 1 || loading > LoadingSlots ||
        s.DiagonalAddress.size() <= static_cast<std::size_t>(s.EquationCount))
        return {};
    // Example: r = 2 gives n = 4, so equations 4, 5 and 6.
    const int n = 3 * r - 2;
    auto at = [&](int eq) {
        const std::size_t p = LoadVectorIndex(s, eq, loading);
        // A position past the stored values reads as 0 rather than failing.
        return p < s.StiffnessProfile.size() ? s.StiffnessProfile[p] : 0.0;
    };
    return {at(n), at(n + 1), at(n + 2)};
}

JointDisplacement PlaneJointDisplacement(const PlaneProgramState& s, int joint, int loading)
{
    if (joint < 1 || joint >= static_cast<int>(s.JointRenumbering.size()) || loading < 1 || loading > LoadingSlots) return {};
    // A left-out joint may still own equations that no element reaches (they stay 0): its element decides.
    if (const FreeEnd free = FreeEndAtJoint(s, joint); free.element > 0)
        return FreeEndDisplacement(s, free.element, free.endJ, loading);
    // A joint renumbered to 0 reaches the r <= 0 guard and gives zeros.
    return SolverJointDisplacement(s, s.JointRenumbering[static_cast<std::size_t>(joint)], loading);
}

std::vector<JointDisplacement> PlaneJointDisplacements(const PlaneProgramState& s, int loading)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    std::vector<JointDisplacement> out(static_cast<std::size_t>(joints) + 1);
    if (loading < 1 || loading > LoadingSlots) return out;
    // JointRenumbering holds slot 0, so its size minus one limits which joints can be looked up.
    const int numbered = std::min(joints, static_cast<int>(s.JointRenumbering.size()) - 1);
    for (int j = 1; j <= numbered; ++j)
        out[static_cast<std::size_t>(j)] = SolverJointDisplacement(s, s.JointRenumbering[static_cast<std::size_t>(j)], loading);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    // This second pass overwrites the solver readings of the joints left out with their carried
    // movement. It must follow the first pass.
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.SolverJointI == 0 && element.JointI >= 1 && element.JointI <= numbered)
            out[static_cast<std::size_t>(element.JointI)] = FreeEndDisplacement(s, e, false, loading);
        if (element.SolverJointJ == 0 && element.JointJ >= 1 && element.JointJ <= numbered)
            out[static_cast<std::size_t>(element.JointJ)] = FreeEndDisplacement(s, e, true, loading);
    }
    return out;
}

}  // namespace kiv1
