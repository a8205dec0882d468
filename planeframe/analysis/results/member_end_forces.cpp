#include "planeframe/analysis/results/member_end_forces.h"

#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/span_moment.h"
#include "platform/mechanics/accurate_sum.h"

namespace kiv1 {
namespace {

Vector3 JointDisplacementOf(const SkylineProfile& profile, int solverJoint, int loading)
{
    const int n = 3 * solverJoint - 2;
    if (solverJoint <= 0 || n + 2 > profile.equationCount()) return {0, 0, 0};
    return {profile.rightHandSide(n, loading), profile.rightHandSide(n + 1, loading), profile.rightHandSide(n + 2, loading)};
}

}  // namespace

void MemberEndForces(PlaneProgramState& s, const PlaneAnalysisWork& w)
{
    s.ElementEndForces.assign(static_cast<std::size_t>(s.AnalysisElementCount) + 1, {});
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[e];
        for (int k = 1; k < LoadCaseSlots; ++k) {
            element.MomentI[k] = element.NormalI[k] = element.ShearI[k] = 0;
            element.MomentJ[k] = element.NormalJ[k] = element.ShearJ[k] = 0;
            element.SpanMoment[k] = element.SpanMomentAt[k] = 0;
            if (k > s.LoadCaseCount) continue;

            const LocalVector d = LocalDisplacements(JointDisplacementOf(w.profile, element.SolverJointI, k),
                                                     JointDisplacementOf(w.profile, element.SolverJointJ, k), work.c, work.s);
            LocalVector f = work.fixedEnd[k];
            if (work.onABed) {
                // The plain beam's part and the bed's apply apart, summed to twice double precision: the whole
                // keeps a bed far softer than the beam only in its last digits (element_stiffness.h), and the
                // forces then balance the joints as the refined solution does.
                for (int i = 0; i < 6; ++i) {
                    platform::mechanics::AccurateSum sum(f[i]);
                    for (int j = 0; j < 6; ++j) {
                        sum.AddProduct(work.stiffnessParts.plain[i][j], d[j]);
                        sum.AddProduct(work.stiffnessParts.bed[i][j], d[j]);
                    }
                    f[i] = sum.Value();
                }
            } else {
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j) f[i] += work.stiffness[i][j] * d[j];
            }
            const PlaneEndForces forces{f[ThetaI], -f[AxialI], f[TransverseI], f[ThetaJ], -f[AxialJ], f[TransverseJ]};
            s.ElementEndForces[e][k] = forces;
            element.MomentI[k] = static_cast<float>(forces.MomentI);
            element.NormalI[k] = static_cast<float>(forces.NormalI);
            element.ShearI[k] = static_cast<float>(forces.ShearI);
            element.MomentJ[k] = static_cast<float>(forces.MomentJ);
            element.NormalJ[k] = static_cast<float>(forces.NormalJ);
            element.ShearJ[k] = static_cast<float>(forces.ShearJ);

            // A plain element without span loads has a straight moment line; one on a bed is bent by the bed
            // whatever its loads, and has its extreme where the shear changes sign like any other.
            const LocalSpanLoads& loads = work.loads[k];
            const bool onItsBed = BendsOnItsBed(work.section);
            if (!onItsBed && loads.transverse == 0 && loads.points.empty()) continue;
            SpanMomentValue span;
            if (onItsBed)
                span = FoundationSpanMoment(work.section, loads, BendingEndDisplacements(work.section, work.releases, d, loads),
                                            {f[ThetaI], f[TransverseI], f[ThetaJ], f[TransverseJ]});
            else
                span = PlainElementSpanMoment(work.section.length, loads, f[ThetaI], f[ThetaJ]);
            element.SpanMoment[k] = static_cast<float>(span.moment);
            element.SpanMomentAt[k] = static_cast<float>(span.at);
        }
        s.CurrentPlaneElement = element;
        s.CurrentPlaneMember = s.PlaneMemberTable[element.Member];
    }
}

}  // namespace kiv1
