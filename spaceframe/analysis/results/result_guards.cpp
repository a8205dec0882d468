/*
 * Checks a run's results and turns anything wrong into report lines, in the language
 * PickLanguageText picks. The balance check needs a set order: a JointBalance is made or cleared
 * (NewJointBalance, FreshJointBalance), gets each element's end forces per loading, then the loads
 * and reactions (AddLoadsAndReactions), and BalanceFaultLines then reads it structure by
 * structure. The movement checks feed each joint's translation and turn per loading into a
 * MovementReach. MovementFaultLines takes them from the solution in memory,
 * CombinationMovementFaultLines from the displacement file. Both add the combinations as
 * CombinedDisplacement forms them.
 */
#include "spaceframe/analysis/results/result_guards.h"
#include "spaceframe/analysis/direction_names.h"

#include "spaceframe/analysis/results/support_reactions.h"
#include "spaceframe/analysis/solution/solution_fault_lines.h"

#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kiv3d {

namespace {

using platform::mechanics::JointBalance;


// A figure of a report line: five significant digits.
std::string figure(double value)
{
    char text[32];
    // With five significant digits, 0.000123456 prints as "0.00012346" and 1234567 as
    // "1.2346e+06".
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

std::size_t termOf(std::int32_t equation, int loading, std::size_t loadCases)
{
    // The load vectors are stored equation by equation, each with one value per loading. With 3
    // loadings, equation 2 and loading 1 give index 4.
    return (static_cast<std::size_t>(equation) - 1) * loadCases + static_cast<std::size_t>(loading);
}

// A direction whose equation number falls outside 1..EquationCount has no value in the solution
// and counts as not moving.
bool hasEquation(const AnalysisState& a, std::int32_t equation) { return equation > 0 && equation <= a.EquationCount; }

// The size of the structure each joint belongs to (the diagonal of the box of the joints its elements join
// to it, at their places): a model may hold several structures that share no joint, and each joint moves
// within its own. A joint no element reaches has no unknowns; it gets the box of every joined joint.
std::vector<double> structureSizes(const ProgramState& s, std::span<const AnalysisElementRecord> elements, const JointPlaces& places)
{
    const std::int32_t joints = std::max(s.JointCount, 0);
    std::vector<std::array<double, 3>> at(static_cast<std::size_t>(joints) + 1, std::array<double, 3>{});
    std::vector<std::array<int, 2>> links;
    links.reserve(elements.size());
    // Only elements with both ends in 1..JointCount become links, so SizeOfEachStructure never
    // indexes past `at`.
    for (const AnalysisElementRecord& element : elements)
        if (element.JointI >= 1 && element.JointI <= joints && element.JointJ >= 1 && element.JointJ <= joints)
            links.push_back({element.JointI, element.JointJ});
    for (std::int32_t j = 1; j <= joints; ++j)
        at[static_cast<std::size_t>(j)] = PlaceOf(s, places, j);
    return platform::mechanics::SizeOfEachStructure(at, links);
}

// The run's structures: worked out once before the guards (a.Structures), or now for a state no run set
// them in, kept in `scratch`.
const platform::mechanics::SeparateStructures& structuresOf(const ProgramState& s, const AnalysisState& a,
                                                             std::optional<platform::mechanics::SeparateStructures>& scratch)
{
    if (a.Structures)
        return *a.Structures;
    // The result lives in the caller's optional, so the returned reference stays valid as long as
    // that optional does.
    scratch = SeparateStructuresOfRun(s, a);
    return *scratch;
}

}  // namespace

platform::mechanics::SeparateStructures SeparateStructuresOfRun(const ProgramState& s, const AnalysisState& a)
{
    const std::int32_t joints = std::max(s.JointCount, 0);
    std::vector<std::array<double, 3>> at(static_cast<std::size_t>(joints) + 1, std::array<double, 3>{});
    for (std::int32_t j = 1; j <= joints; ++j)
        at[static_cast<std::size_t>(j)] = PlaceOf(s, a.Places, j);
    const std::int32_t elements =
        std::clamp<std::int32_t>(s.AnalysisElementCount, 0, static_cast<std::int32_t>(s.AnalysisElementTable.size()) - 1);
    std::vector<std::array<int, 2>> links;
    links.reserve(static_cast<std::size_t>(elements));
    for (std::int32_t e = 1; e <= elements; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        links.push_back({element.JointI, element.JointJ});
    }
    return platform::mechanics::SeparateStructuresOf(at, links);
}

JointBalance NewJointBalance(const ProgramState& s)
{
    // Directions 1–3 are given group 1 and 4–6 group 2, the same split the report makes between "
    // t" and " tm".
    return JointBalance(s.JointCount, {0, 1, 1, 1, 2, 2, 2}, std::clamp(s.LoadCaseCount, 0, MaxAnalysisLoadings));
}

JointBalance& FreshJointBalance(const ProgramState& s, AnalysisState& a)
{
    const int loadings = std::clamp(s.LoadCaseCount, 0, MaxAnalysisLoadings);
    // Reuses the balance only when its joint and loading counts match. A run of 40 joints and 3
    // load cases done twice just clears it; at 41 joints a new one is made.
    if (a.Balance && a.Balance->Joints() == std::max(s.JointCount, 0) && a.Balance->Loadings() == loadings)
        a.Balance->Clear();
    else
        a.Balance = std::make_unique<JointBalance>(NewJointBalance(s));
    return *a.Balance;
}

void AddElementEndForces(const ProgramState& s, JointBalance& balance, std::int32_t element, int loading,
                         const double (&forces)[13], const double (&fixedEnd)[13])
{
    const AnalysisElementRecord& record = s.AnalysisElementTable[static_cast<std::size_t>(element)];
    for (int d = 1; d <= 6; ++d) {
        // forces[1..6] belong to end i and forces[7..12] to end j; slot 0 is unused.
        balance.AddEndForce(record.JointI, d, loading, forces[d], fixedEnd[d]);
        balance.AddEndForce(record.JointJ, d, loading, forces[6 + d], fixedEnd[6 + d]);
    }
}

void AddLoadsAndReactions(const ProgramState& s, const AnalysisState& a, JointBalance& balance,
                          std::span<const RestraintReaction> restraints)
{
    // Joint loads, as the assembly adds them: Z counted downward.
    for (int row = 1; row <= a.JointLoadRowCount && row < static_cast<int>(s.JointLoadTable.size()); ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        // A row with LoadCase 0 counts toward loading 1.
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        const double terms[7] = {0, -load.Px, -load.Py, +load.Pz, -load.Mx, -load.My, -load.Mz};
        for (int d = 1; d <= 6; ++d)
            if (terms[d] != 0)
                balance.Add(load.Joint, d, loading, terms[d]);
    }
    // Point loads the run put on joints carry their six terms in Forces[1..6].
    for (const JointPointLoad& load : a.JointPointLoads)
        for (int d = 1; d <= 6; ++d)
            if (load.Forces[static_cast<std::size_t>(d)] != 0)
                balance.Add(load.Joint, d, load.Loading, load.Forces[static_cast<std::size_t>(d)]);
    // The solution carries the loads less their shares taken out along the free motions no load drives.
    for (const LoadShareTakenOut& share : a.LoadSharesTakenOut)
        balance.Add(share.Joint, share.Direction, share.Loading, -share.Value);
    // A direction a support holds takes whatever balances it: its reaction (support_reactions.h).
    HoldSupportedDirections(s, balance);
    for (const RestraintReaction& restraint : restraints)
        balance.Add(restraint.Joint, restraint.Direction, restraint.Loading, restraint.Force);
}

std::vector<std::string> BalanceFaultLines(const ProgramState& s, const AnalysisState& a, const JointBalance& balance)
{
    std::vector<std::string> lines;
    std::optional<platform::mechanics::SeparateStructures> scratch;
    // Faults are found within each separate structure. When there are none, the stiffness spreads
    // are never worked out.
    const std::vector<JointBalance::Imbalance> faults = balance.OutOfBalance(structuresOf(s, a, scratch));
    if (faults.empty())
        return lines;
    const platform::mechanics::StiffnessSpreads spreads = ElementStiffnessSpreads(s, a);
    for (const JointBalance::Imbalance& fault : faults) {
        const std::string joint = std::to_string(fault.Joint), loading = std::to_string(fault.Loading);
        // The size of a fault is reported without its sign, in t for directions 1–3 and tm for
        // 4–6.
        const std::string amount = figure(std::fabs(fault.Force)) + (fault.Direction <= 3 ? " t" : " tm");
        const char* direction = DirectionName(fault.Direction);
        std::string line = PickLanguageText(s,
                                            " " + joint + " noktasi " + loading + ". yuklemede " + direction +
                                                " yonunde dengede degil: " + amount + " fark",
                                            " Joint " + joint + " not in equilibrium along " + direction + " by " + amount +
                                                " in load case " + loading);
        // Refined as far as double precision goes, a joint stays out of balance only where members far apart in
        // stiffness meet near it; where none do, the analysis itself went wrong.
        if (const auto spread = spreads.Near(fault.Joint))
            line += PickLanguageText(s, "; ", ": ") + SpreadText(s, *spread);
        else
            line += PickLanguageText(s, "; hesabin ic hatasi", ": internal error of the analysis");
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The load cases a combination is formed of, as the readers form it (result_combinations.cpp).
int combinedLoadCases(const ProgramState& s) { return std::clamp<int>(s.LoadCaseCount, 0, ProgramState::LoadCaseBound); }

// The combinations the readers form: 1 .. CombinationCount.
int combinationsFormed(const ProgramState& s) { return std::clamp<int>(s.CombinationCount, 0, ProgramState::CombinationBound); }

// Adds, for joint j, combination k's movement as loading loadCases + k of `reach`: each load case's six
// movements moved[c][1..6] times its factor, summed in case order as CombinedDisplacement sums them.
void addCombinations(const ProgramState& s, platform::mechanics::MovementReach& reach, std::int32_t j, int loadCases,
                     const std::vector<std::array<double, 7>>& moved, double size)
{
    // Cases are capped by what a combination is formed of and by the rows `moved` holds; with 4
    // rows, at most 3 cases are used.
    const int cases = std::min<int>(combinedLoadCases(s), static_cast<int>(moved.size()) - 1);
    // Combination k is added as loading loadCases + k, so it stays apart from the load cases. With
    // 3 load cases, combination 2 is loading 5, which reachLines turns back into "combination 2".
    for (int k = 1; k <= combinationsFormed(s); ++k) {
        double sum[7] = {};
        for (int c = 1; c <= cases; ++c) {
            const double factor = s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            if (factor == 0)
                continue;
            for (int d = 1; d <= 6; ++d)
                sum[d] += factor * moved[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
        }
        // The translation is the length of the first three terms and the turn that of the last
        // three; a sum of (3, 4, 0) gives 5.
        reach.Add({j, loadCases + k, std::hypot(sum[1], sum[2], sum[3]), std::hypot(sum[4], sum[5], sum[6])}, size);
    }
}

// The report lines of what `reach` found: loadings 1 .. loadCases are load cases, loadCases + k is
// combination k.
std::vector<std::string> reachLines(const ProgramState& s, const platform::mechanics::MovementReach& reach, int loadCases)
{
    std::vector<std::string> lines;
    for (const auto& beyond : reach.BeyondReach()) {
        const std::string size = figure(beyond.Limit) + " m";
        const std::string joint = std::to_string(beyond.Movement.Joint);
        // A loading past the load cases is a combination, numbered from 1 again.
        const bool combination = beyond.Movement.Loading > loadCases;
        const std::string number =
            std::to_string(combination ? beyond.Movement.Loading - loadCases : beyond.Movement.Loading);
        const std::string turkishCase = number + (combination ? ". kombinasyonda" : ". yuklemede");
        const std::string englishCase = (combination ? "combination " : "load case ") + number;
        // Only a translation line names the structure's size; a turn line does not.
        if (beyond.Turning) {
            const std::string turn = figure(beyond.Movement.Turn) + " rad";
            lines.push_back(PickLanguageText(
                s, " " + joint + " noktasi " + turkishCase + " " + turn + " donuyor: bir radyandan buyuk donmede dogrusal hesap gecerli degil",
                " Joint " + joint + " turns " + turn + " in " + englishCase +
                    ": a linear analysis does not hold for a turn beyond a radian"));
        } else {
            const std::string move = figure(beyond.Movement.Translation) + " m";
            lines.push_back(PickLanguageText(
                s, " " + joint + " noktasi " + turkishCase + " " + move + " yer degistiriyor: yapinin boyutundan (" + size +
                       ") buyuk harekette dogrusal hesap gecerli degil",
                " Joint " + joint + " moves " + move + " in " + englishCase +
                    ": a linear analysis does not hold for a movement beyond the structure's size (" + size + ")"));
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> MovementFaultLines(const ProgramState& s, const AnalysisState& a)
{
    // A negative LoadCaseCount counts as no load cases.
    const int loadCases = std::max(s.LoadCaseCount, 0);
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    std::optional<platform::mechanics::SeparateStructures> scratch;
    const std::vector<double> sizes =
        platform::mechanics::SizeOfEachStructure(structuresOf(s, a, scratch), static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1);
    platform::mechanics::MovementReach reach(loadCases + combinationsFormed(s));
    std::vector<std::array<double, 7>> moved(lc + 1);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const auto& equation = s.JointTable[static_cast<std::size_t>(j)].Equation;
        for (int c = 1; c <= loadCases; ++c) {
            std::array<double, 7>& m = moved[static_cast<std::size_t>(c)];
            // Each case row is zeroed first, so a direction with no equation or no term counts as
            // still.
            m.fill(0);
            for (int d = 1; d <= 6; ++d)
                if (hasEquation(a, equation[d]) && termOf(equation[d], c, lc) < a.LoadVectors.size())
                    m[static_cast<std::size_t>(d)] = a.LoadVectors[termOf(equation[d], c, lc)];
            reach.Add({j, c, std::hypot(m[1], m[2], m[3]), std::hypot(m[4], m[5], m[6])}, sizes[static_cast<std::size_t>(j)]);
        }
        // Combinations are added once all of this joint's load cases are in `moved`.
        addCombinations(s, reach, j, loadCases, moved, sizes[static_cast<std::size_t>(j)]);
    }
    return reachLines(s, reach, loadCases);
}

std::vector<std::string> CombinationMovementFaultLines(const ProgramState& s, RandomAccessFile& displacements,
                                                       std::span<const AnalysisElementRecord> elements)
{
    const int loadCases = std::max(s.LoadCaseCount, 0);
    const int cases = combinedLoadCases(s);
    // This path has no run state to hand, so the sizes are worked out from the given elements with
    // an empty JointPlaces.
    const std::vector<double> sizes = structureSizes(s, elements, JointPlaces{});
    platform::mechanics::MovementReach reach(loadCases + combinationsFormed(s));
    std::vector<std::array<double, 7>> moved(static_cast<std::size_t>(cases) + 1);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        for (int c = 1; c <= cases; ++c) {
            JointDisplacementRecord record;
            // Record numbers use the full LoadCaseCount, as in CombinedDisplacement; a record
            // beyond the file's end reads as zero bytes.
            displacements.Get(DisplacementRecordNumber(j, c, s.LoadCaseCount), record);
            for (int d = 1; d <= 6; ++d)
                moved[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)] = record[d];
        }
        addCombinations(s, reach, j, loadCases, moved, sizes[static_cast<std::size_t>(j)]);
    }
    return reachLines(s, reach, loadCases);
}

}  // namespace kiv3d
