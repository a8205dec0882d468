/*
 * Builds the structure's system element by element. Each element's section, local stiffness and,
 * on a bed, its plain and bed parts are kept in its ElementWork, and its matrix is turned into the
 * analysis frame and added at its solver ends. Its span loads in each loading become fixed-end
 * reactions, which are subtracted from the right-hand sides. The profile must already be laid out,
 * and the joint pass comes last because holding a support clears terms already added.
 */
#include "planeframe/analysis/solution/assemble_stiffness.h"

#include <cmath>
#include <string>

#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/element_span_loads.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/model/fixed_name.h"

namespace kiv1 {
namespace {

// Adds the four 3×3 blocks at rows 3i−2.. of the solver ends, skipping any end numbered 0; the
// diagonal blocks give only their upper triangle (c ≥ r). For ends 5 and 2, nI = 13 > nJ = 4, so
// JI goes to rows 4..6, columns 13..15.
void AddBlocks(SkylineProfile& profile, const AnalysisBlocks& b, int solverI, int solverJ)
{
    const int nI = 3 * solverI - 2, nJ = 3 * solverJ - 2;
    if (solverI > 0)
        for (int r = 0; r < 3; ++r)
            for (int c = r; c < 3; ++c) profile.addTerm(nI + r, nI + c, b.II[r][c]);
    if (solverI > 0 && solverJ > 0) {
        // Only the upper triangle is stored: the coupling block comes from the side whose rows
        // have the lower equation numbers.
        if (nI > nJ) {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) profile.addTerm(nJ + r, nI + c, b.JI[r][c]);
        } else {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) profile.addTerm(nI + r, nJ + c, b.IJ[r][c]);
        }
    }
    if (solverJ > 0)
        for (int r = 0; r < 3; ++r)
            for (int c = r; c < 3; ++c) profile.addTerm(nJ + r, nJ + c, b.JJ[r][c]);
}

// An element free at both ends floats on its foundation, which holds it across its axis only: a
// load along it cannot be carried.
MaybeProblem AxialLoadOnAFloatingElement(const PlaneProgramState& s, int e, const ElementWork& work, int loading)
{
    // A problem is raised only when both ends release the axial motion and the loading has an
    // axial distributed term or an axial point load.
    if (!work.releases.axialI || !work.releases.axialJ) return std::nullopt;
    bool along = work.loads[loading].axial != 0;
    for (const LocalPointLoad& p : work.loads[loading].points) along = along || p.axial != 0;
    if (!along) return std::nullopt;
    const std::string name = TrimRight(s.PlaneMemberTable[s.PlaneAnalysisElementTable[e].Member].Name);
    const std::string k = std::to_string(loading);
    return AnalysisProblem{"Uye " + name + ", " + k + ". yukleme: iki ucu da serbest (uc kosulu 3, mesnet yok) ve uyeyi "
                               "yalniz elastik zemin, eksenine dik yonde tutuyor; uye ekseni boyunca etkiyen yuk tasinamaz.",
                           "Member " + name + ", loading " + k + ": both its ends are free (end code 3, no support) and only "
                               "its elastic foundation holds it, across its axis; a load along the member cannot be carried."};
}

}  // namespace

MaybeProblem AssembleStiffness(PlaneProgramState& s, PlaneAnalysisWork& w)
{
    SkylineProfile& profile = w.profile;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
        ElementWork& work = w.elements[e];
        s.CurrentPlaneElement = element;
        s.CurrentPlaneMember = member;

        DescribeElementSection(s, e, work);
        work.stiffness = LocalElementStiffness(work.section, work.releases);
        // The bed path needs both a positive xi() and a positive EI; otherwise stiffnessParts is
        // left empty.
        work.onABed = work.section.xi() > 0 && work.section.EI > 0;
        work.stiffnessParts = work.onABed ? LocalElementStiffnessParts(work.section, work.releases) : SplitLocalMatrix{};
        work.analysisStiffness = ToAnalysisFrame(work.stiffness, work.c, work.s);
        AddBlocks(profile, work.analysisStiffness, element.SolverJointI, element.SolverJointJ);

        // Every slot up to LoadCaseSlots is reset, including those past LoadCaseCount, so no
        // unused slot keeps earlier loads or reactions.
        for (int k = 1; k < LoadCaseSlots; ++k) {
            work.loads[k] = LocalSpanLoads{};
            work.fixedEnd[k] = LocalVector{};
            if (k > s.LoadCaseCount) continue;
            if (MaybeProblem problem = ElementSpanLoads(s, e, work, k, work.loads[k])) return problem;
            // A loading without span loads leaves fixedEnd at zero and adds nothing.
            if (work.loads[k].empty()) continue;
            if (MaybeProblem problem = AxialLoadOnAFloatingElement(s, e, work, k)) return problem;
            work.fixedEnd[k] = LocalFixedEndReactions(work.section, work.releases, work.loads[k]);
            Vector3 atI{}, atJ{};
            LoadTermsToAnalysisFrame(work.fixedEnd[k], work.c, work.s, atI, atJ);
            for (int d = 0; d < 3; ++d) {
                // The fixed-end reactions are what the joints give the element; the equivalent
                // joint loads are their negatives, hence the subtraction.
                if (element.SolverJointI > 0) profile.rightHandSide(3 * element.SolverJointI - 2 + d, k) -= atI[d];
                if (element.SolverJointJ > 0) profile.rightHandSide(3 * element.SolverJointJ - 2 + d, k) -= atJ[d];
            }
        }
    }
    // Joint loads and supports go on only after every element has added its terms.
    return ApplyJointLoadsAndSupports(s, w);
}

}  // namespace kiv1
