#include "spaceframe/analysis/free_motions/hold_free_motions.h"

#include "spaceframe/analysis/free_motions/loads_without_equations.h"
#include "spaceframe/analysis/elements/vector3.h"
#include "spaceframe/model/model_validity.h"
#include "platform/mechanics/loads_on_free_motions.h"
#include "platform/mechanics/motion_restraints.h"
#include "platform/mechanics/motions_at_rest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kiv3d {

namespace {

namespace mechanics = platform::mechanics;

// The equations of a joint's translations (first 1) or rotations (first 4) that its support leaves free.
double largestStiffness(const ProgramState& s, const SkylineView& matrix, std::int32_t joint, int first)
{
    const JointRecord& record = s.JointTable[static_cast<std::size_t>(joint)];
    const auto held = SupportRestraints(record.Support);
    double largest = 0;
    for (int d = first; d < first + 3; ++d)
        if (const std::int32_t e = record.Equation[d]; e > 0 && e <= matrix.EquationCount && !held[static_cast<std::size_t>(d)])
            largest = std::max(largest, std::fabs(matrix.At(e, e)));
    return largest;
}

std::size_t term(std::int32_t e, int loadCases, int c)
{
    return (static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c);
}

}  // namespace

std::pair<std::int32_t, int> JointDirectionOfEquation(const ProgramState& s, std::int32_t e)
{
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        for (int d = 1; d <= 6; ++d)
            if (s.JointTable[static_cast<std::size_t>(j)].Equation[d] == e)
                return {j, d};
    return {0, 0};
}

std::vector<HeldMotion> HoldFreeMotions(const ProgramState& s, const AnalysisState& a, const SkylineView& matrix)
{
    std::vector<HeldMotion> held;
    const std::int32_t n = matrix.EquationCount;
    auto equationOf = [&](std::int32_t joint, int d) -> std::int32_t {
        if (joint < 1 || joint > s.JointCount || d < 1 || d > 6)
            return 0;
        const std::int32_t e = s.JointTable[static_cast<std::size_t>(joint)].Equation[d];
        return e > 0 && e <= n ? e : 0;
    };
    // The stiffness of each joint before any spring is added.
    std::vector<double> stiffness;
    for (const FreeMotion& motion : a.FreeMotions.Motions) {
        const int first = motion.RestraintDirection <= 3 ? 1 : 4;
        const bool joint = motion.RestraintJoint >= 1 && motion.RestraintJoint <= s.JointCount;
        stiffness.push_back(mechanics::RestraintSpring(joint ? largestStiffness(s, matrix, motion.RestraintJoint, first) : 0.0,
                                                       joint ? largestStiffness(s, matrix, motion.RestraintJoint, 5 - first) : 0.0));
    }
    for (std::size_t i = 0; i < a.FreeMotions.Motions.size(); ++i) {
        const FreeMotion& motion = a.FreeMotions.Motions[i];
        HeldMotion h;
        h.Equation = equationOf(motion.RestraintJoint, motion.RestraintDirection);
        h.Stiffness = stiffness[i];
        for (const MotionTerm& t : motion.Terms)
            if (const std::int32_t e = equationOf(t.Joint, t.Direction); e > 0)
                h.Terms.push_back({e, t.Value, t.Joint, t.Direction});
        if (h.Equation > 0)
            matrix.At(h.Equation, h.Equation) += h.Stiffness;
        held.push_back(std::move(h));
    }
    return held;
}

namespace {

// What the joint loads are typed as, per joint and loading (load case 0 counts as loading 1): the sizes of
// their moments axis by axis (only a moment typed along an axis stands on the tilt the typing gives the
// structure), and how far their forces and moments may stand from those meant by the digits they are typed
// to, row by row.
using TypedLoads = std::map<std::pair<std::int32_t, int>, mechanics::TypedJointLoad>;

TypedLoads typedLoadsOf(const ProgramState& s, const AnalysisState& a)
{
    TypedLoads typed;
    for (int row = 1; row <= a.JointLoadRowCount && row < static_cast<int>(s.JointLoadTable.size()); ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        const mechanics::TypedJointLoad asTyped = mechanics::TypedAsComponents({load.Px, load.Py, load.Pz}, {load.Mx, load.My, load.Mz}, 3, 3);
        if (asTyped.forceTyping == 0 && asTyped.momentTyping == 0)
            continue;
        mechanics::TypedJointLoad& at = typed[{load.Joint, load.LoadCase == 0 ? 1 : load.LoadCase}];
        at = mechanics::Plus(at, asTyped);
    }
    return typed;
}

// The motion as the core judges it: its terms in the search's directions (0..5), its part's scale.
mechanics::FreeMotion coreMotion(const FreeMotion& motion)
{
    mechanics::FreeMotion m;
    for (const MotionTerm& t : motion.Terms)
        m.terms.push_back({t.Joint, t.Direction - 1, t.Value});
    m.restraintJoint = motion.RestraintJoint;
    m.restraintDirection = motion.RestraintDirection - 1;
    m.part = motion.Part;
    m.alone = motion.Alone;
    m.rigidOfPart = motion.RigidOfPart;
    m.withinTyping = motion.WithinTyping;
    m.partLength = motion.PartLength;
    m.reach = motion.Reach;
    m.tolerance = motion.Tolerance;
    m.laidBy = motion.LaidBy;
    m.shortest = motion.Shortest;
    m.pivots.assign(motion.Pivots.begin(), motion.Pivots.end());
    m.axisTilt = motion.AxisTilt;
    m.axisTurns.assign(motion.AxisTurns.begin(), motion.AxisTurns.end());
    m.loadTurn = motion.LoadTurn;
    return m;
}

// Loading c of the load vectors (as assembled, the assembly's signs) at the joints' directions.
mechanics::FrameLoads frameLoads(const ProgramState& s, AnalysisState& a, const TypedLoads& typedLoads, int c)
{
    const int loadCases = s.LoadCaseCount;
    const auto equation = [&s, &a](int joint, int direction) -> std::int32_t {
        if (joint < 1 || joint > s.JointCount || direction < 0 || direction >= 6)
            return 0;
        const std::int32_t e = s.JointTable[static_cast<std::size_t>(joint)].Equation[direction + 1];
        return e > 0 && e <= a.EquationCount ? e : 0;
    };
    mechanics::FrameLoads loads;
    loads.carried = [equation](int joint, int direction) { return equation(joint, direction) > 0; };
    loads.at = [&a, equation, loadCases, c](int joint, int direction) {
        return a.LoadVectors[term(equation(joint, direction), loadCases, c)];
    };
    loads.add = [&a, equation, loadCases, c](int joint, int direction, double change) {
        a.LoadVectors[term(equation(joint, direction), loadCases, c)] += change;
    };
    loads.typed = [&typedLoads, c](int joint) {
        const auto typed = typedLoads.find({joint, c});
        return typed == typedLoads.end() ? mechanics::TypedJointLoad{} : typed->second;
    };
    return loads;
}

// The work of each load along each driven motion, per (motion, loading): each part of a load on a joint
// direction the motion moves, times the motion there, with its member (joint loads: member 0).
using WorkOfLoads = std::map<std::pair<std::size_t, int>, std::vector<mechanics::LoadWork>>;

WorkOfLoads workOfLoadsAlong(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                             const std::vector<std::size_t>& driven)
{
    const int loadCases = s.LoadCaseCount;
    std::map<std::pair<std::int32_t, int>, std::vector<std::pair<std::size_t, double>>> along;  // (joint, d) -> (motion, value)
    for (const std::size_t k : driven) {
        const std::size_t i = k / static_cast<std::size_t>(loadCases);
        for (const HeldTerm& t : held[i].Terms)
            along[{t.Joint, t.Direction}].push_back({i, t.Value});
    }
    WorkOfLoads workOf;
    ForEachLoadPart(
        s, a, [&along](std::int32_t j, int d) { return along.count({j, d}) > 0; },
        [&](std::int32_t joint, int d, int loading, std::int32_t member, double load, double) {
            for (const auto& [i, value] : along[{joint, d}])
                workOf[{i, loading}].push_back({member, joint, d, load * value});
        });
    return workOf;
}

// Driven motions fail the run naming the load that drives each (the member whose load it is, or none for a
// joint load), the joint it loads and the direction it does its work in there.
void reportDrivenMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                         const std::vector<std::size_t>& driven)
{
    const int loadCases = s.LoadCaseCount;
    const std::vector<FreeMotion>& motions = a.FreeMotions.Motions;
    WorkOfLoads workOf = workOfLoadsAlong(s, a, held, driven);
    for (const std::size_t k : driven) {
        const std::size_t i = k / static_cast<std::size_t>(loadCases);
        const int c = static_cast<int>(k % static_cast<std::size_t>(loadCases)) + 1;
        const mechanics::DrivingLoad load = mechanics::DrivingLoadOf(workOf[{i, c}]);
        const FreeMotion& m = motions[i];
        // No load part found (none should be): where the motion moves, a rigid motion of the part by the
        // joint direction that holds it, any other by the joint it moves most.
        const std::int32_t joint = load.joint > 0 ? load.joint : m.RigidOfPart ? m.RestraintJoint : m.NamedJoint;
        const int direction = load.joint > 0 ? load.direction : m.RigidOfPart ? m.RestraintDirection : m.NamedDirection;
        a.LoadedFreeDirections.push_back({joint, direction, c, load.member, m.WithinTyping});
    }
}

// The motions put at rest in groups (GroupsAtRest: those of one part that are not square to each other):
// the least-squares part of the solution along them taken out, measured by the joints' moves; what that
// leaves undecided (the combinations that move no joint: spins) measured by the joints' turns. A truss of
// thousands of joints in a skew plane has a motion across the plane at each, each a group of its own.
// Whether it changed the solution.
bool putMotionsAtRest(int loadCases, AnalysisState& a, const std::vector<HeldMotion>& held)
{
    bool changed = false;
    std::vector<double>& solution = a.LoadVectors;
    std::vector<std::size_t> heldIndex;
    std::vector<mechanics::MotionCoordinates> coordinates;
    std::vector<int> partOf;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].Terms.empty())
            continue;
        mechanics::MotionCoordinates c;
        for (const HeldTerm& t : held[i].Terms)
            (t.Direction <= 3 ? c.moves : c.turns).push_back({static_cast<std::size_t>(t.Equation), t.Value});
        std::sort(c.moves.begin(), c.moves.end());
        std::sort(c.turns.begin(), c.turns.end());
        heldIndex.push_back(i);
        coordinates.push_back(std::move(c));
        partOf.push_back(a.FreeMotions.Motions[i].Part);
    }
    for (const std::vector<std::size_t>& group : mechanics::GroupsAtRest(coordinates, partOf)) {
        std::vector<mechanics::MotionCoordinates> ofGroup;
        for (const std::size_t x : group)
            ofGroup.push_back(std::move(coordinates[x]));  // each motion is in one group
        const FreeMotion& first = a.FreeMotions.Motions[heldIndex[group.front()]];
        const mechanics::MotionsAtRest rest(std::move(ofGroup), first.Tolerance);
        for (int c = 1; c <= loadCases; ++c) {
            const std::vector<double> amount =
                rest.Amounts([&](std::size_t e) { return solution[term(static_cast<std::int32_t>(e), loadCases, c)]; });
            for (std::size_t x = 0; x < group.size(); ++x) {
                changed = changed || amount[x] != 0;
                for (const HeldTerm& t : held[heldIndex[group[x]]].Terms)
                    solution[term(t.Equation, loadCases, c)] -= amount[x] * t.Value;
            }
        }
    }
    return changed;
}

}  // namespace

void JudgeLoadsAlongHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& heldMotions)
{
    const int loadCases = s.LoadCaseCount;
    a.LoadSharesTakenOut.clear();
    if (heldMotions.empty() || loadCases <= 0)
        return;
    std::vector<mechanics::FreeMotion> motions;
    for (const FreeMotion& motion : a.FreeMotions.Motions)
        motions.push_back(coreMotion(motion));
    const TypedLoads typedLoads = typedLoadsOf(s, a);
    std::vector<const mechanics::FreeMotion*> held;
    std::vector<std::size_t> heldIndex;
    for (std::size_t i = 0; i < heldMotions.size() && i < motions.size(); ++i)
        if (heldMotions[i].Equation > 0) {
            held.push_back(&motions[i]);
            heldIndex.push_back(i);
        }
    std::vector<std::size_t> driven;  // motion index * loadCases + c - 1
    for (int c = 1; c <= loadCases; ++c) {
        // A loading without loads does no work along anything.
        bool loaded = false;
        for (std::int32_t e = 1; e <= a.EquationCount && !loaded; ++e)
            loaded = a.LoadVectors[term(e, loadCases, c)] != 0;
        if (!loaded)
            continue;
        // Judged on the loads as assembled, every motion before any share goes.
        const mechanics::JudgedMotions judged = mechanics::JudgeAndTakeOutShares(held, frameLoads(s, a, typedLoads, c));
        for (std::size_t h = 0; h < held.size(); ++h)
            if (judged.driven[h])
                driven.push_back(heldIndex[h] * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c - 1));
        for (const mechanics::LoadShare& share : judged.shares)
            a.LoadSharesTakenOut.push_back({share.joint, share.direction + 1, c, share.value});
    }
    if (!driven.empty())
        reportDrivenMotions(s, a, heldMotions, driven);
}

void RestHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held)
{
    a.SolutionAsSolved = decltype(a.SolutionAsSolved)();
    const int loadCases = s.LoadCaseCount;
    a.RestraintReactions.assign(held.size() * static_cast<std::size_t>(std::max(loadCases, 0)), 0.0);
    if (held.empty() || loadCases <= 0)
        return;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].Equation > 0)
            for (int c = 1; c <= loadCases; ++c)
                a.RestraintReactions[i * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c - 1)] =
                    held[i].Stiffness * a.LoadVectors[term(held[i].Equation, loadCases, c)];
    // The end forces are those of the solution as solved: taking out a motion free only to its rounding
    // would change them by what it strains (SolutionAsSolved).
    a.SolutionAsSolved = a.LoadVectors;
    if (!putMotionsAtRest(loadCases, a, held))
        a.SolutionAsSolved = decltype(a.SolutionAsSolved)();
}

}  // namespace kiv3d
