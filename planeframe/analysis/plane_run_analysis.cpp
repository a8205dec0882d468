#include "planeframe/analysis/plane_run_analysis.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/solution/assemble_stiffness.h"
#include "planeframe/analysis/solution/build_skyline.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/free_motions/free_motions.h"
#include "planeframe/analysis/free_motions/free_rotation_causes.h"
#include "planeframe/analysis/free_motions/hold_free_motions.h"
#include "planeframe/analysis/free_motions/kink_held_movement.h"
#include "planeframe/analysis/results/member_end_forces.h"
#include "planeframe/analysis/results/overall_balance.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/analysis/solution/renumber_joints.h"
#include "planeframe/analysis/results/result_guards.h"
#include "planeframe/analysis/results/results_in_range.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/analysis/free_motions/settle_free_motions.h"
#include "planeframe/analysis/solution/profile_residual.h"
#include "planeframe/analysis/solution/solution_faults.h"
#include "planeframe/analysis/solution/solve_profile.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"

namespace kiv1 {
namespace {

const char* const TurkishDirection[] = {"donmede", "X yonunde", "Y yonunde"};
const char* const EnglishDirection[] = {"in rotation", "along X", "along Y"};

// The moment at a joint that nothing holds against rotation, and what leaves it free.
AnalysisProblem UncarriedMomentProblem(const PlaneProgramState& s, int joint, int loading)
{
    const std::string number = std::to_string(joint), k = std::to_string(loading);
    AnalysisProblem causes = FreeRotationCauses(s, joint);
    if (causes.english.empty())
        causes = {"uyeler orada mafsalli veya yalniz eksenel bagli", "the members are hinged there or connected axially only"};
    return {number + " nolu dugumde " + k + ". yuklemenin momenti tasinamaz: dugumu donmeye karsi tutan bir uye yok (" +
                causes.turkish + ").",
            "The moment at joint " + number + " in loading " + k +
                " cannot be carried: no member holds the joint against rotation (" + causes.english + ")."};
}

// A loading that drives a free motion: named by the joint and direction the motion moves most, and by the
// member whose span loads drive it most where they do more than the joint loads. A turn of a joint that
// its support and its members' end codes and sections leave free is that, however the structure lies. Where
// the run laid the part to find any other motion, the structure is within typing precision of a mechanism,
// and is refused so.
AnalysisProblem DrivenMotionProblem(const PlaneProgramState& s, const PlaneAnalysisWork& w, const HeldMotion& motion, int loading)
{
    if (motion.namedDirection == 0 && NothingHoldsTheTurn(s, motion.namedJoint))
        return UncarriedMomentProblem(s, motion.namedJoint, loading);
    if (motion.withinTyping) return NearMechanismProblem(motion.namedJoint, motion.namedDirection, motion.tolerance);
    const std::string number = std::to_string(motion.namedJoint), k = std::to_string(loading);
    std::string turkish = k + ". yukleme", english = k;
    const platform::mechanics::DrivingLoad load = LoadDrivingTheMotion(s, w, motion, loading);
    if (load.member > 0) {
        const std::string trimmed = TrimRight(s.PlaneMemberTable[load.member].Name);
        const std::string name = trimmed.empty() ? "#" + std::to_string(load.member) : trimmed;
        turkish += " (" + name + " uyesinin yuku)";
        english += " (the load of member " + name + ")";
    }
    // A joint's own load elsewhere than where the motion is named: the joint it loads, after the loading.
    std::string turkishLoad, englishLoad;
    if (load.member == 0 && load.joint > 0 && load.joint != motion.namedJoint) {
        turkishLoad = " (" + std::to_string(load.joint) + " nolu dugumdeki yukuyle)";
        englishLoad = " (its load at joint " + std::to_string(load.joint) + ")";
    }
    const int direction = motion.namedDirection;
    if (motion.wholePart)
        return {"Sistem stabil degil: mesnetler yapinin butun olarak hareket etmesine izin veriyor (" + number + " nolu dugum " +
                    TurkishDirection[direction] + ") ve " + turkish + " onu bu yonde yukluyor" + turkishLoad + ". Mesnetleri kontrol edin.",
                "The structure is unstable: its supports let it move as a whole (joint " + number + " " +
                    EnglishDirection[direction] + "), and loading " + english + " loads it that way" + englishLoad + ". Check the supports."};
    if (!motion.turnOnly)
        return {"Sistem stabil degil (mekanizma): " + number + " nolu dugum " + TurkishDirection[direction] +
                    " serbestce hareket edebiliyor ve " + turkish + " onu bu yonde yukluyor" + turkishLoad + ". Mesnetleri, "
                    "mafsallari ve uc kosullarini kontrol edin.",
                "The structure is unstable (a mechanism): joint " + number + " can move freely " + EnglishDirection[direction] +
                    ", and loading " + english + " loads it that way" + englishLoad + ". Check the supports, hinges and end codes."};
    return UncarriedMomentProblem(s, motion.namedJoint, loading);
}

PlaneOutcome Refuse(PlaneProgramState& s, const AnalysisProblem& problem)
{
    ClearAnalysisResults(s);
    const PlaneOutcome outcome = PlaneOutcome::failure(PickLanguageText(s, problem.turkish, problem.english));
    if (s.MainWindow) s.MainWindow->showMessage(outcome.message);
    return outcome;
}

}  // namespace

void ClearAnalysisResults(PlaneProgramState& s)
{
    s.AnalysisElementCount = 0;
    s.ElementEndForces.clear();
    s.HighestJoint = 0;
    s.EquationCount = 0;
    s.JointRenumbering.clear();
    s.StiffnessProfile.clear();
    s.DiagonalAddress.clear();
    s.AnalysisJointPlaces.clear();
    s.FreeMotionReactions.clear();
    s.LoadSharesTakenOut.clear();
}

PlaneOutcome PlaneRunAnalysis(PlaneProgramState& s) { return PlaneRunAnalysis(s, PlaneAnalysisSeams{}); }

PlaneOutcome PlaneRunAnalysis(PlaneProgramState& s, const PlaneAnalysisSeams& seams)
{
    s.ShowDisplacements = 0;
    s.ShowMoments = 1;
    s.CurrentLoadCase = 1;
    s.CombinationCount = 0;
    for (int i = 1; i <= Combinations; ++i)
        for (int c = 1; c <= LoadCases; ++c)
            if (s.CombinationFactors[i][c] != 0) s.CombinationCount = i;

    PlaneAnalysisWork w;
    PlaceJointsAsTyped(s);
    if (MaybeProblem problem = PrepareAnalysisModel(s, w)) return Refuse(s, *problem);
    // Free motions from the geometry and supports; where joints were laid on their line, the
    // elements are measured again along their members.
    const FreeMotionsFound free = FindFreeMotions(s, w);
    if (free.problem) return Refuse(s, *free.problem);
    if (free.jointsLaid) MeasureElementsAlongMembers(s, w);
    RenumberJoints(s, w);
    BuildSkyline(s, w);
    if (MaybeProblem problem = AssembleStiffness(s, w)) return Refuse(s, *problem);
    if (seams.afterAssembly) seams.afterAssembly(s, w);
    const std::vector<HeldMotion> held = HoldFreeMotions(s, w.profile, free.motions);
    // The loads along the free motions: a driven one refuses the run; else their share goes, and the
    // restraints carry nothing.
    LoadsAlongHeldMotions alongHeld = JudgeLoadsAlongHeldMotions(s, w.profile, free.motions, held);
    if (const std::optional<DrivenMotion> driven = alongHeld.driven)
        return Refuse(s, DrivenMotionProblem(s, w, held[static_cast<std::size_t>(driven->motion)], driven->loading));
    s.LoadSharesTakenOut = std::move(alongHeld.shares);
    const int equations = w.profile.equationCount();
    const ProfileSolveOutcome solved =
        SolveProfile(w.profile, s.LoadCaseCount,
                     [&](int k, const std::vector<double>& b, const std::vector<double>& d, const std::vector<double>* low,
                         platform::mechanics::Residual& r) { PlaneSolutionResidual(s, w, held, k, b, d, low, r); });
    if (!solved.ok()) return Refuse(s, LostPivotProblem(s, w, solved.equation));

    MemberEndForces(s, w);
    KeepRestraintReactions(s, w.profile, held);
    // Every joint in balance under the loads the solution carries (less their shares taken out); the
    // restraints are not counted, so a reaction beyond rounding leaves its joint out of balance. The
    // supports take what is left.
    const platform::mechanics::JointBalance balance = PlaneJointBalance(s, w, s.LoadSharesTakenOut);
    // Every guard judges each structure by its own size and forces: worked out once for them all.
    w.structures = PlaneSeparateStructures(s);
    const MaybeProblem unbalanced = CheckJointBalance(s, w, balance);
    const std::vector<PlaneSupportReaction> supports = PlaneSupportReactions(balance);
    s.EquationCount = equations;
    s.DiagonalAddress = w.profile.diagonalAddresses();
    s.StiffnessProfile = std::move(w.profile.values());
    SettleFreeMotions(s, free.motions);
    if (MaybeProblem problem = CheckResultsInRange(s)) return Refuse(s, *problem);
    // Each structure as a whole: its loads as typed (span loads from their own description) against its
    // supports' reactions and its beds' push worked out from the movements, never from the elements' terms
    // the solution was made with; the shares taken out of its loads counted as far as the typing reaches.
    if (MaybeProblem problem = CheckOverallBalance(s, w, supports, s.LoadSharesTakenOut, free.motions)) return Refuse(s, *problem);
    const std::vector<double> sizes = PlaneStructureSizes(s, *w.structures);
    if (MaybeProblem problem = KinkHeldMovementProblem(s, free.kinks, sizes)) return Refuse(s, *problem);
    if (MaybeProblem problem = CheckMovementsWithinReach(s, sizes)) return Refuse(s, *problem);
    if (unbalanced) return Refuse(s, *unbalanced);
    if (s.MainWindow) s.MainWindow->fitAndRedraw();
    return PlaneOutcome::success();
}

}  // namespace kiv1
