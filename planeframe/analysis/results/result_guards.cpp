/*
 * Checks the results of a run in two ways and reports the first fault as a bilingual
 * AnalysisProblem. The first check gathers each joint's balance from the elements' end forces, the
 * joint loads and any restraint reactions, with supported directions held, and judges that balance
 * over the separate structures the elements join. The second check forms each joint's movement in
 * every loading and in every combination, and compares it with the size of the joint's own
 * structure and with one radian of turn. Both checks read what the run left in the state and in w.
 */
#include "planeframe/analysis/results/result_guards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/solution/solution_faults.h"

namespace kiv1 {
namespace {

using platform::mechanics::JointBalance;

// A figure of a message: five significant digits.
std::string figure(double value)
{
    // Thirty-two characters hold any %.5g figure, so a large or tiny value switches to exponent
    // form (1234567 gives "1.2346e+06") rather than being cut off.
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

// The joints the analysis elements join, as pairs of joint numbers.
std::vector<std::array<int, 2>> elementLinks(const PlaneProgramState& s)
{
    std::vector<std::array<int, 2>> links;
    // The loop stops at the first element the table does not hold instead of skipping it; an
    // element with a joint outside 1..JointCount makes no link, so every link names a slot of the
    // places array.
    for (int e = 1; e <= s.AnalysisElementCount && s.PlaneAnalysisElementTable.holds(e); ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.JointI >= 1 && element.JointI <= s.JointCount && element.JointJ >= 1 && element.JointJ <= s.JointCount)
            links.push_back({int(element.JointI), int(element.JointJ)});
    }
    return links;
}

}  // namespace

platform::mechanics::SeparateStructures PlaneSeparateStructures(const PlaneProgramState& s)
{
    // Places are indexed by joint number, and slot 0 is left unused; a negative joint count still
    // gives that one slot.
    std::vector<platform::mechanics::Vector3> places(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1);
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointPlace p = AnalysisJointPlace(s, j);
        // The analysis frame has y pointing down, so y is negated to give points with y upward,
        // the frame the overall balance sums moments in.
        places[static_cast<std::size_t>(j)] = {p.x, -p.y, 0};
    }
    return platform::mechanics::SeparateStructuresOf(places, elementLinks(s));
}

JointBalance PlaneJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                               std::span<const PlaneRestraintReaction> restraints)
{
    // Loadings are clamped to 0..LoadCases, so a bad count never indexes past the per-loading
    // arrays; with zero loadings the inner loops add nothing.
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    JointBalance balance(s.JointCount, {0, 2, 1, 1}, loadings);
    // The elements' end forces, each as a whole with the part their span loads make, in the frame of the
    // right-hand sides.
    const int elements = std::min({s.AnalysisElementCount, static_cast<int>(s.ElementEndForces.size()) - 1,
                                   static_cast<int>(w.elements.size()) - 1});
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        for (int k = 1; k <= loadings; ++k) {
            const PlaneEndForces& f = s.ElementEndForces[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
            LocalVector local{};
            local[ThetaI] = f.MomentI;
            local[AxialI] = -f.NormalI;
            local[TransverseI] = f.ShearI;
            local[ThetaJ] = f.MomentJ;
            local[AxialJ] = -f.NormalJ;
            local[TransverseJ] = f.ShearJ;
            Vector3 atI{}, atJ{}, loadsAtI{}, loadsAtJ{};
            // Both the whole end forces and their fixed-end part are turned into the frame, so
            // AddEndForce can measure each joint by those two parts as wholes.
            LoadTermsToAnalysisFrame(local, work.c, work.s, atI, atJ);
            LoadTermsToAnalysisFrame(work.fixedEnd[static_cast<std::size_t>(k)], work.c, work.s, loadsAtI, loadsAtJ);
            for (int direction = 0; direction < 3; ++direction) {
                // Balance directions run 1..3 (1 rotation, 2 x, 3 y), while the frame vectors run
                // 0..2 in the same order.
                balance.AddEndForce(element.JointI, direction + 1, k, atI[direction], loadsAtI[direction]);
                balance.AddEndForce(element.JointJ, direction + 1, k, atJ[direction], loadsAtJ[direction]);
            }
        }
    }
    // The joint loads, on the joints the solution carries.
    const int equations = w.profile.equationCount();
    // The loop stops at the first joint without a load record, so no joint after it gets loads or
    // held directions.
    for (int j = 1; j <= s.JointCount && s.PlaneJointLoadTable.holds(j); ++j) {
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[j];
        for (int k = 1; k <= loadings; ++k) {
            // Joint loads are subtracted, because the balance sums the end forces less the loads.
            balance.Add(j, 1, k, -double(loads.M[static_cast<std::size_t>(k)]));
            balance.Add(j, 2, k, -double(loads.Px[static_cast<std::size_t>(k)]));
            balance.Add(j, 3, k, -double(loads.Py[static_cast<std::size_t>(k)]));
        }
        // r is the joint's renumbered place; its three equations end at 3*r, so r = 4 needs at
        // least 12 equations.
        const int r = j < static_cast<int>(s.JointRenumbering.size()) ? s.JointRenumbering[static_cast<std::size_t>(j)] : 0;
        const bool hasEquations = j < static_cast<int>(w.jointConnected.size()) && w.jointConnected[static_cast<std::size_t>(j)] &&
                                  r > 0 && 3 * r <= equations;
        // A joint that is not connected, or whose equations lie beyond the profile, gets no held
        // direction and is judged in all three directions.
        if (!hasEquations) continue;
        // A direction the support holds takes whatever reaction balances it, so Hold keeps it from
        // being counted as out of balance.
        const std::array<bool, 3> held = HeldByTheSupport(s.PlaneJointTable[j].Support);
        for (int direction = 0; direction < 3; ++direction)
            if (held[static_cast<std::size_t>(direction)]) balance.Hold(j, direction + 1);
    }
    // Restraint directions are 0-based like the frame vectors, so they shift by one; each
    // restraint adds its reaction in every loading.
    for (const PlaneRestraintReaction& restraint : restraints)
        for (int k = 1; k <= loadings; ++k)
            balance.Add(restraint.Joint, restraint.Direction + 1, k, restraint.Reaction[static_cast<std::size_t>(k)]);
    return balance;
}

MaybeProblem CheckJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                               std::span<const PlaneRestraintReaction> restraints)
{
    return CheckJointBalance(s, w, PlaneJointBalance(s, w, restraints));
}

MaybeProblem CheckJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w, const JointBalance& balance)
{
    // Structures are worked out here only when the run did not leave them in w.structures.
    std::optional<platform::mechanics::SeparateStructures> scratch;
    if (!w.structures) scratch = PlaneSeparateStructures(s);
    const std::vector<JointBalance::Imbalance> faults = balance.OutOfBalance(w.structures ? *w.structures : *scratch);
    if (faults.empty()) return std::nullopt;
    // Only the first imbalance is reported, even when OutOfBalance returns several.
    const JointBalance::Imbalance& fault = faults.front();
    // Slot 0 is empty because fault directions start at 1.
    static const char* const turkishDirection[] = {"", "donmede", "X yonunde", "Y yonunde"};
    static const char* const englishDirection[] = {"", "in rotation", "along X", "along Y"};
    const std::string joint = std::to_string(fault.Joint), loading = std::to_string(fault.Loading);
    // Rotation is direction 1 and is reported in tm; forces are reported in t, always as a
    // magnitude.
    const std::string amount = figure(std::fabs(fault.Force)) + (fault.Direction == 1 ? " tm" : " t");
    AnalysisProblem problem{joint + " nolu dugum " + loading + ". yuklemede " + turkishDirection[fault.Direction] +
                                " dengede degil (" + amount + " fark): ",
                            "Joint " + joint + " is not in equilibrium " + englishDirection[fault.Direction] + " in loading " +
                                loading + " (by " + amount + "): "};
    // If members far apart in stiffness meet near the joint, the message names them instead of
    // calling the fault internal.
    if (const auto spread = PlaneStiffnessSpreads(s, w).Near(fault.Joint)) {
        const AnalysisProblem words = SpreadWords(s, *spread);
        problem.turkish += words.turkish;
        problem.english += words.english;
    } else {
        // Refined as far as double precision goes, a joint stays out of balance only where members far apart
        // in stiffness meet near it; where none do, the analysis itself went wrong.
        problem.turkish += "hesabin ic hatasi, sonuclar guvenilir degil.";
        problem.english += "an internal error of the analysis; the results cannot be trusted.";
    }
    return problem;
}

std::vector<double> PlaneStructureSizes(const PlaneProgramState& s, const platform::mechanics::SeparateStructures& structures)
{
    // One size per joint number plus the unused slot 0, matching the indexing in
    // CheckMovementsWithinReach.
    return platform::mechanics::SizeOfEachStructure(structures, static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1);
}

MaybeProblem CheckMovementsWithinReach(const PlaneProgramState& s, const std::vector<double>& sizes)
{

    // Loadings 1..loadings, then combinations as loadings + 1 ...
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    // Combination k is reached as case loadings + k, so a single index runs over loadings and then
    // combinations.
    const int combinations = std::clamp(s.CombinationCount, 0, Combinations);
    std::array<std::vector<JointDisplacement>, LoadCaseSlots> moved;
    // Each loading's displacements are read once and reused by every combination.
    for (int k = 1; k <= loadings; ++k) moved[static_cast<std::size_t>(k)] = PlaneJointDisplacements(s, k);
    platform::mechanics::MovementReach reach(loadings + combinations);
    for (int j = 1; j <= s.JointCount; ++j) {
        for (int k = 1; k <= loadings + combinations; ++k) {
            JointDisplacement d;
            if (k <= loadings) {
                d = moved[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            } else {
                // A combination sums each loading's movement times its factor; factors 1.4 and 1.6
                // on x movements of 0.01 and 0.02 give 0.014 + 0.032 = 0.046.
                for (int l = 1; l <= loadings; ++l) {
                    const double factor = s.CombinationFactors[static_cast<std::size_t>(k - loadings)][static_cast<std::size_t>(l)];
                    const JointDisplacement& m = moved[static_cast<std::size_t>(l)][static_cast<std::size_t>(j)];
                    d.rotation += factor * m.rotation;
                    d.x += factor * m.x;
                    d.y += factor * m.y;
                }
            }
            // The translation is the length of the x and y movement (0.03 and 0.04 give 0.05) and
            // the turn is its absolute value; both are judged against the size of joint j's
            // structure.
            reach.Add({j, k, std::hypot(d.x, d.y), std::fabs(d.rotation)}, sizes[static_cast<std::size_t>(j)]);
        }
    }
    const std::vector<platform::mechanics::MovementReach::Beyond> beyond = reach.BeyondReach();
    if (beyond.empty()) return std::nullopt;
    const platform::mechanics::MovementReach::Beyond& first = beyond.front();
    const std::string joint = std::to_string(first.Movement.Joint);
    const bool combination = first.Movement.Loading > loadings;
    // A combination's number is restored by subtracting the loadings, so with 3 loadings, case 5
    // is combination 2.
    const std::string number = std::to_string(combination ? first.Movement.Loading - loadings : first.Movement.Loading);
    const std::string turkishCase = number + (combination ? ". kombinasyonda" : ". yuklemede");
    const std::string englishCase = (combination ? "combination " : "loading ") + number;
    // When the first entry beyond reach is flagged as turning, it is reported as a turn in radians
    // and not as a translation.
    if (first.Turning) {
        const std::string turn = figure(first.Movement.Turn) + " rad";
        return AnalysisProblem{joint + " nolu dugum " + turkishCase + " " + turn +
                                   " donuyor: dogrusal hesap bir radyandan buyuk donmede gecerli degil. Mesnetleri, kesitleri ve "
                                   "yukleri kontrol edin.",
                               "Joint " + joint + " turns " + turn + " in " + englishCase +
                                   ": a linear analysis does not hold for a turn beyond a radian. Check the supports, the "
                                   "sections and the loads."};
    }
    // The limit reported is the one MovementReach held the movement to, given in metres beside the
    // movement.
    const std::string move = figure(first.Movement.Translation) + " m", extent = figure(first.Limit) + " m";
    return AnalysisProblem{joint + " nolu dugum " + turkishCase + " " + move + " yer degistiriyor: dogrusal hesap yapinin boyutundan (" +
                               extent + ") buyuk harekette gecerli degil. Mesnetleri, kesitleri ve yukleri kontrol edin.",
                           "Joint " + joint + " moves " + move + " in " + englishCase +
                               ": a linear analysis does not hold for a movement beyond the structure's size (" + extent +
                               "). Check the supports, the sections and the loads."};
}

}  // namespace kiv1
