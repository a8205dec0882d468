#include "planeframe/analysis/results/free_end_displacement.h"

#include <algorithm>

#include "planeframe/analysis/elements/bending_condensation.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/elements/element_span_loads.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/span_moment.h"

namespace kiv1 {

FreeEnd FreeEndAtJoint(const PlaneProgramState& s, int joint)
{
    if (joint < 1) return {};
    const int elements = std::min(s.AnalysisElementCount, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.JointI == joint && element.SolverJointI == 0) return {e, false};
        if (element.JointJ == joint && element.SolverJointJ == 0) return {e, true};
    }
    return {};
}

std::vector<char> FreeEndJoints(const PlaneProgramState& s)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    std::vector<char> out(static_cast<std::size_t>(joints) + 1, 0);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.SolverJointI == 0 && element.JointI >= 1 && element.JointI <= joints)
            out[static_cast<std::size_t>(element.JointI)] = 1;
        if (element.SolverJointJ == 0 && element.JointJ >= 1 && element.JointJ <= joints)
            out[static_cast<std::size_t>(element.JointJ)] = 1;
    }
    return out;
}

JointDisplacement FreeEndDisplacement(const PlaneProgramState& s, int e, bool endJ, int loading)
{
    if (e < 1 || e > std::min(s.AnalysisElementCount, MaxAnalysisElements) || loading < 1 ||
        loading > std::min(s.LoadCaseCount, LoadCases))
        return {};
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const int joints = std::min(s.JointCount, MaxJoints);
    if (element.Member < 1 || element.Member > std::min(s.MemberCount, MaxMembers) || element.JointI < 1 ||
        element.JointI > joints || element.JointJ < 1 || element.JointJ > joints)
        return {};
    const ElementWork work = DescribeAnalysedElement(s, e);
    const double L = work.section.length;
    if (!(L > 0) || !(work.section.EA > 0)) return {};
    LocalSpanLoads loads;
    if (ElementSpanLoads(s, e, work, loading, loads)) return {};  // the run refuses such loads

    auto unknowns = [&](int solverJoint) {
        const JointDisplacement d = SolverJointDisplacement(s, solverJoint, loading);
        return Vector3{d.rotation, d.x, d.y};
    };
    const LocalVector d = LocalDisplacements(unknowns(element.SolverJointI), unknowns(element.SolverJointJ), work.c, work.s);

    // Across the element: the bending end displacements for which the free end carries no force.
    const std::array<double, 4> bending = BendingEndDisplacements(work.section, work.releases, d, loads);

    // Along it: the held end's movement plus the stretch of the element under its axial loads, whose
    // normal force vanishes at the free end. An element free at both ends has nothing to move it
    // along its axis (the run refuses a load there) and stays at rest that way.
    double u = 0;
    const bool bothFree = element.SolverJointI == 0 && element.SolverJointJ == 0;
    if (!bothFree) {
        double stretch = loads.axial * L * L / 2;  // ∫N dx with N = 0 at the free end
        for (const LocalPointLoad& p : loads.points) stretch += p.axial * (endJ ? p.at : L - p.at);
        stretch /= work.section.EA;
        // The local axial unknowns count along I→J at end I and opposite at end J, so the ends move
        // d[AxialI] and −d[AxialJ] along I→J. Loads along I→J stretch an element free at J and
        // press one free at I toward its held end J: either way the free end moves on by `stretch`.
        u = endJ ? -(d[AxialI] + stretch) : -d[AxialJ] + stretch;
    }

    // Back to the analysis frame: the end's transformation is orthogonal, so its transpose inverts it.
    const Vector3 local{bending[endJ ? BendThetaJ : BendThetaI], u, bending[endJ ? BendVJ : BendVI]};
    const Matrix3 t = EndTransformation(endJ, work.c, work.s);
    Vector3 out{};
    for (int i = 0; i < 3; ++i) out[i] = t[0][i] * local[0] + t[1][i] * local[1] + t[2][i] * local[2];
    return {out[0], out[1], out[2]};
}

}  // namespace kiv1
