#include "planeframe/analysis/results/combination_span_moment.h"

#include <algorithm>
#include <vector>

#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/elements/element_span_loads.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/joint_displacement.h"

namespace kiv1 {
namespace {

// The end displacements of a solver joint under loading k, as the last run left them.
Vector3 SolverJointUnknowns(const PlaneProgramState& s, int solverJoint, int k)
{
    const JointDisplacement d = SolverJointDisplacement(s, solverJoint, k);
    return {d.rotation, d.x, d.y};
}

PlaneEndForces EndForcesOf(const PlaneProgramState& s, int e, int k)
{
    if (e < static_cast<int>(s.ElementEndForces.size())) return s.ElementEndForces[e][k];
    const PlaneAnalysisElementRecord& r = s.PlaneAnalysisElementTable[e];
    return {r.MomentI[k], r.NormalI[k], r.ShearI[k], r.MomentJ[k], r.NormalJ[k], r.ShearJ[k]};
}

}  // namespace

SpanMomentValue CombinationSpanMoment(const PlaneProgramState& s, int e, int k)
{
    if (e < 1 || e > s.AnalysisElementCount || k < 1 || k > Combinations) return {};
    const ElementWork work = DescribeAnalysedElement(s, e);
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const double L = work.section.length;

    // The factored sums of every loading's loads, end forces and end displacements.
    LocalSpanLoads loads;
    PlaneEndForces forces{};
    LocalVector d{};
    for (int c = 1; c <= std::min(s.LoadCaseCount, LoadCases); ++c) {
        const double f = s.CombinationFactors[k][c];
        if (f == 0) continue;
        LocalSpanLoads own;
        if (ElementSpanLoads(s, e, work, c, own)) return {};  // the run refused such loads
        loads.transverse += f * own.transverse;
        loads.axial += f * own.axial;
        for (const LocalPointLoad& p : own.points) loads.points.push_back({p.at, f * p.transverse, f * p.axial});
        const PlaneEndForces ownForces = EndForcesOf(s, e, c);
        forces.MomentI += f * ownForces.MomentI;
        forces.ShearI += f * ownForces.ShearI;
        forces.MomentJ += f * ownForces.MomentJ;
        forces.ShearJ += f * ownForces.ShearJ;
        const LocalVector ownDisplacements = LocalDisplacements(SolverJointUnknowns(s, element.SolverJointI, c),
                                                     SolverJointUnknowns(s, element.SolverJointJ, c), work.c, work.s);
        for (int i = 0; i < 6; ++i) d[i] += f * ownDisplacements[i];
    }
    // A plain element without span loads has a straight line; one on a bed is bent by the bed all the same.
    const bool onItsBed = BendsOnItsBed(work.section);
    if (!onItsBed && loads.transverse == 0 &&
        std::none_of(loads.points.begin(), loads.points.end(), [](const LocalPointLoad& p) { return p.transverse != 0; }))
        return {};

    if (onItsBed)
        return FoundationSpanMoment(work.section, loads, BendingEndDisplacements(work.section, work.releases, d, loads),
                                    {forces.MomentI, forces.ShearI, forces.MomentJ, forces.ShearJ});
    return PlainElementSpanMoment(L, loads, forces.MomentI, forces.MomentJ);
}

}  // namespace kiv1
