#include "planeframe/analysis/plane_run_analysis.h"

#include <string>

#include "planeframe/analysis/assemble_stiffness.h"
#include "planeframe/analysis/build_skyline.h"
#include "planeframe/analysis/free_motions.h"
#include "planeframe/analysis/free_rotation_causes.h"
#include "planeframe/analysis/member_end_forces.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/prepare_analysis_model.h"
#include "planeframe/analysis/renumber_joints.h"
#include "planeframe/analysis/result_guards.h"
#include "planeframe/analysis/results_in_range.h"
#include "planeframe/analysis/settle_free_motions.h"
#include "planeframe/analysis/solve_profile.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"

namespace kiv1 {
namespace {

// The model joint that owns a solver equation, and the direction of the equation.
AnalysisProblem SolveProblem(const PlaneProgramState& s, const ProfileSolveOutcome& outcome)
{
    const int r = (outcome.equation + 2) / 3, direction = (outcome.equation - 1) % 3;
    int joint = 0;
    for (int j = 1; j < static_cast<int>(s.JointRenumbering.size()); ++j)
        if (s.JointRenumbering[j] == r) joint = j;
    const std::string number = std::to_string(joint);
    static const char* const turkishDirection[] = {"donmede", "X yonunde", "Y yonunde"};
    static const char* const englishDirection[] = {"in rotation", "along X", "along Y"};
    const std::string loading = std::to_string(outcome.loading);
    if (outcome.kind == ProfileSolveOutcome::Kind::LoadOnFreeMotion && outcome.motion == FreeMotion::WholeStructure)
        return {"Sistem stabil degil: mesnetler yapinin butun olarak hareket etmesine izin veriyor (" + number + " nolu dugum " +
                    turkishDirection[direction] + ") ve " + loading + ". yukleme onu bu yonde yukluyor. Mesnetleri kontrol edin.",
                "The structure is unstable: its supports let it move as a whole (joint " + number + " " +
                    englishDirection[direction] + "), and loading " + loading + " loads it that way. Check the supports."};
    if ((outcome.kind == ProfileSolveOutcome::Kind::LoadOnFreeUnknown && direction != 0) ||
        outcome.kind == ProfileSolveOutcome::Kind::LoadOnFreeMotion)
        return {"Sistem stabil degil (mekanizma): " + number + " nolu dugum " + turkishDirection[direction] +
                    " serbestce hareket edebiliyor ve " + loading + ". yukleme onu bu yonde yukluyor. Mesnetleri, "
                    "mafsallari ve uc kosullarini kontrol edin.",
                "The structure is unstable (a mechanism): joint " + number + " can move freely " +
                    englishDirection[direction] + ", and loading " + loading +
                    " loads it that way. Check the supports, hinges and end codes."};
    if (outcome.kind == ProfileSolveOutcome::Kind::LoadOnFreeUnknown) {
        AnalysisProblem causes = FreeRotationCauses(s, joint);
        if (causes.english.empty())
            causes = {"uyeler orada mafsalli veya yalniz eksenel bagli", "the members are hinged there or connected axially only"};
        return {number + " nolu dugumde " + loading + ". yuklemenin momenti tasinamaz: dugumu donmeye karsi tutan bir uye yok (" +
                    causes.turkish + ").",
                "The moment at joint " + number + " in loading " + loading +
                    " cannot be carried: no member holds the joint against rotation (" + causes.english + ")."};
    }
    return {"Sistem stabil degil (mekanizma): " + number + " nolu dugum " + turkishDirection[direction] +
                " serbestce hareket edebiliyor. Mesnetleri, mafsallari ve uc kosullarini kontrol edin.",
            "The structure is unstable (a mechanism): joint " + number + " can move freely " + englishDirection[direction] +
                ". Check the supports, hinges and end codes."};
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
}

PlaneOutcome PlaneRunAnalysis(PlaneProgramState& s)
{
    s.ShowDisplacements = 0;
    s.ShowMoments = 1;
    s.CurrentLoadCase = 1;
    s.CombinationCount = 0;
    for (int i = 1; i <= Combinations; ++i)
        for (int c = 1; c <= LoadCases; ++c)
            if (s.CombinationFactors[i][c] != 0) s.CombinationCount = i;

    PlaneAnalysisWork w;
    if (MaybeProblem problem = PrepareAnalysisModel(s, w)) return Refuse(s, *problem);
    RenumberJoints(s, w);
    BuildSkyline(s, w);
    if (MaybeProblem problem = AssembleStiffness(s, w)) return Refuse(s, *problem);

    // A joint's equation may carry no stiffness at all: a rotation where every member is hinged
    // or connected axially only, a translation that no member and no support holds (a joint no
    // member reaches, or the end of a member connected there axially only, in the direction across
    // it). Such an equation is decoupled from the rest of the frame: it stays at 0 while nothing
    // loads it, and a load on it refuses the run. A motion that the elimination finds without
    // stiffness is judged by what it moves: one joint alone stays at 0 while no loading acts along
    // it, and the whole structure as one rigid body rests where the joints' movements along it
    // average zero; parts moving against each other are a mechanism, refused whatever the loads.
    const int equations = w.profile.equationCount();
    std::vector<char> mayStayFree(static_cast<std::size_t>(equations) + 1, 0);
    for (int j = 1; j <= s.JointCount; ++j) {
        const int r = s.JointRenumbering[j];
        if (r <= 0 || 3 * r > equations) continue;
        mayStayFree[3 * r - 2] = mayStayFree[3 * r - 1] = mayStayFree[3 * r] = 1;
    }
    const std::vector<PlaneEquationPlace> places = PlacesOfEquations(s, w.profile);
    const ProfileSolveOutcome solved =
        SolveProfile(w.profile, s.LoadCaseCount, mayStayFree,
                     [&places](std::span<const ModeEntry> mode) { return JudgeFreeMotion(places, mode); });
    if (!solved.ok()) return Refuse(s, SolveProblem(s, solved));

    MemberEndForces(s, w);
    // Every joint in balance: the equation each resting free motion is kept at 0 at takes its reaction.
    std::vector<int> heldEquations;
    for (const std::vector<ModeEntry>& motion : solved.restingMotions)
        if (!motion.empty()) heldEquations.push_back(motion.back().equation);
    const MaybeProblem unbalanced = CheckJointBalance(s, w, heldEquations);
    s.EquationCount = equations;
    s.DiagonalAddress = w.profile.diagonalAddresses();
    s.StiffnessProfile = std::move(w.profile.values());
    SettleFreeMotions(s, places, solved.restingMotions);
    if (MaybeProblem problem = CheckResultsInRange(s)) return Refuse(s, *problem);
    if (MaybeProblem problem = CheckMovementsWithinReach(s)) return Refuse(s, *problem);
    if (unbalanced) return Refuse(s, *unbalanced);
    if (s.MainWindow) s.MainWindow->fitAndRedraw();
    return PlaneOutcome::success();
}

}  // namespace kiv1
