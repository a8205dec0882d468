#include "planeframe/analysis/free_motions/settle_free_motions.h"

#include <algorithm>
#include <map>
#include <utility>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/solution/skyline_profile.h"
#include "platform/mechanics/motions_at_rest.h"

namespace kiv1 {
namespace {

namespace mechanics = platform::mechanics;

// The stored displacement of equation n under loading k.
double* Stored(PlaneProgramState& s, int n, int k)
{
    const std::size_t at = LoadVectorIndex(s, n, k);
    return at < s.StiffnessProfile.size() ? &s.StiffnessProfile[at] : nullptr;
}

// A joint's equations (rotation, x, y), or 0 where it has none.
int FirstEquation(const PlaneProgramState& s, int joint)
{
    if (joint < 1 || joint >= static_cast<int>(s.JointRenumbering.size())) return 0;
    const int r = s.JointRenumbering[static_cast<std::size_t>(joint)];
    return r > 0 && 3 * r <= s.EquationCount ? 3 * r - 2 : 0;
}

// A motion's (rotation, x, y) at each joint it moves, in the analysis frame (y downward).
std::map<int, std::array<double, 3>> PlaneMotion(const mechanics::FreeMotion& motion)
{
    std::map<int, std::array<double, 3>> at;
    for (const mechanics::MotionTerm& t : motion.terms) {
        std::array<double, 3>& m = at[t.joint];
        if (t.direction == mechanics::TurnZ) m[0] = t.value;
        if (t.direction == mechanics::MoveX) m[1] = t.value;
        if (t.direction == mechanics::MoveY) m[2] = -t.value;
    }
    return at;
}

}  // namespace

void SettleFreeMotions(PlaneProgramState& s, const std::vector<mechanics::FreeMotion>& motions)
{
    if (motions.empty()) return;
    const int loadings = std::min(s.LoadCaseCount, LoadingSlots);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    // The coordinates measured: each joint's equations, and after them three for each free end (a joint
    // left out of the equations), which moves as its member's other end carries it.
    std::map<int, int> freeEnds;  // free end → the joint its member joins
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        if (element.SolverJointI == 0 && element.SolverJointJ > 0) freeEnds[element.JointI] = element.JointJ;
        if (element.SolverJointJ == 0 && element.SolverJointI > 0) freeEnds[element.JointJ] = element.JointI;
    }
    std::map<int, int> freeEndCoordinate;
    for (const auto& [end, joined] : freeEnds) freeEndCoordinate[end] = s.EquationCount + 1 + 3 * static_cast<int>(freeEndCoordinate.size());
    // Each motion over the coordinates measured, and at its joints in the analysis frame.
    std::vector<mechanics::MotionCoordinates> coordinatesOf;
    std::vector<std::map<int, std::array<double, 3>>> planeMotions;
    std::vector<int> partOf;
    for (const mechanics::FreeMotion& motion : motions) {
        std::map<int, std::array<double, 3>> at = PlaneMotion(motion);
        mechanics::MotionCoordinates c;
        auto add = [&c](int first, const std::array<double, 3>& v) {
            if (v[0] != 0) c.turns.push_back({static_cast<std::size_t>(first), v[0]});
            if (v[1] != 0) c.moves.push_back({static_cast<std::size_t>(first + 1), v[1]});
            if (v[2] != 0) c.moves.push_back({static_cast<std::size_t>(first + 2), v[2]});
        };
        for (const auto& [joint, v] : at)
            if (const int n = FirstEquation(s, joint); n > 0) add(n, v);
        for (const auto& [end, joined] : freeEnds) {
            const auto carried = at.find(joined);
            if (carried == at.end()) continue;
            const JointPlace p = AnalysisJointPlace(s, end), q = AnalysisJointPlace(s, joined);
            const std::array<double, 3>& v = carried->second;
            // Carried rigidly: the turn, and the joined end's move plus the turn times the arm (the model's
            // Y upward, the analysis frame's y downward, the turn counterclockwise).
            add(freeEndCoordinate[end], {v[0], v[1] - v[0] * (p.y - q.y), v[2] - v[0] * (p.x - q.x)});
        }
        std::sort(c.moves.begin(), c.moves.end());
        std::sort(c.turns.begin(), c.turns.end());
        coordinatesOf.push_back(std::move(c));
        planeMotions.push_back(std::move(at));
        partOf.push_back(motion.part);
    }
    // Groups put at rest together: the motions of one part that are not square to each other.
    for (const std::vector<std::size_t>& members : mechanics::GroupsAtRest(coordinatesOf, partOf)) {
        std::vector<mechanics::MotionCoordinates> coordinates;
        for (const std::size_t m : members) coordinates.push_back(std::move(coordinatesOf[m]));  // each motion is in one group
        // Only a group that carries a free end measures it, from the displacements of every joint (worked out
        // again for each such group, as the groups before it settled some of them).
        const bool carriesFreeEnds = std::any_of(coordinates.begin(), coordinates.end(), [&](const mechanics::MotionCoordinates& c) {
            const auto beyond = [&](const auto& term) { return static_cast<int>(term.first) > s.EquationCount; };
            return std::any_of(c.moves.begin(), c.moves.end(), beyond) || std::any_of(c.turns.begin(), c.turns.end(), beyond);
        });
        const mechanics::FreeMotion& first = motions[members.front()];
        const mechanics::MotionsAtRest rest(std::move(coordinates), first.tolerance);
        for (int k = 1; k <= loadings; ++k) {
            const std::vector<JointDisplacement> d = carriesFreeEnds ? PlaneJointDisplacements(s, k) : std::vector<JointDisplacement>();
            const std::vector<double> amount = rest.Amounts([&](std::size_t c) {
                if (static_cast<int>(c) <= s.EquationCount) {
                    const double* v = Stored(s, static_cast<int>(c), k);
                    return v ? *v : 0.0;
                }
                if (d.empty()) return 0.0;
                for (const auto& [end, first] : freeEndCoordinate)
                    if (static_cast<int>(c) >= first && static_cast<int>(c) < first + 3) {
                        const JointDisplacement& m = d[static_cast<std::size_t>(end)];
                        return static_cast<int>(c) == first ? m.rotation : static_cast<int>(c) == first + 1 ? m.x : m.y;
                    }
                return 0.0;
            });
            for (std::size_t x = 0; x < members.size(); ++x)
                for (const auto& [joint, v] : planeMotions[members[x]])
                    if (const int n = FirstEquation(s, joint); n > 0)
                        for (int dir = 0; dir < 3; ++dir)
                            if (double* stored = Stored(s, n + dir, k)) *stored -= amount[x] * v[static_cast<std::size_t>(dir)];
        }
    }
}

}  // namespace kiv1
