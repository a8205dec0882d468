#include "planeframe/analysis/hold_free_motions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "planeframe/analysis/element_stiffness.h"

namespace kiv1 {
namespace {

constexpr double SpringOverOwnStiffness = 1e3;
// What the geometry's rounding leaves of a free motion, against its largest part.
constexpr double MotionRounding = 1e-9;

}  // namespace

std::vector<HeldMotion> HoldFreeMotions(const PlaneProgramState& s, SkylineProfile& profile, const std::vector<FreeMotion>& motions)
{
    const int equations = profile.equationCount();
    // Each motion over the equations, and the weight that makes a turn comparable with a movement.
    struct Working {
        std::map<int, double> v;
        double turnLength = 1;
        FreeMotion::Kind kind;
    };
    std::vector<Working> work;
    for (const FreeMotion& motion : motions) {
        Working w{{}, motion.turnLength, motion.kind};
        for (const MotionEntry& e : motion.entries) {
            if (e.joint < 1 || e.joint >= static_cast<int>(s.JointRenumbering.size()) || e.value == 0) continue;
            const int r = s.JointRenumbering[static_cast<std::size_t>(e.joint)];
            const int n = 3 * r - 2 + e.direction;
            if (r <= 0 || n > equations) continue;
            w.v[n] += e.value;
        }
        work.push_back(std::move(w));
    }
    // A turn counts as the movement it gives at half the part's length: a turn of the whole is held
    // at a joint it moves.
    const auto weight = [](int n, double turnLength) { return (n - 1) % 3 == 0 ? 0.5 * turnLength : 1.0; };

    std::vector<HeldMotion> held;
    std::vector<std::size_t> heldWork;
    std::vector<int> heldAt(static_cast<std::size_t>(equations) + 1, -1);  // the held motion an equation holds
    // The held motions that may move an equation (entries once set stay listed).
    std::vector<std::vector<int>> movedBy(static_cast<std::size_t>(equations) + 1);
    const auto note = [&](int h, int n) {
        std::vector<int>& list = movedBy[static_cast<std::size_t>(n)];
        if (list.empty() || list.back() != h) list.push_back(h);
    };
    for (std::size_t i = 0; i < work.size(); ++i) {
        Working& w = work[i];
        // Taken out of it: the motions held before, each by its value at their held equation (they
        // are 0 at each other's).
        std::vector<std::pair<int, double>> touching;
        for (const auto& [n, x] : w.v)
            if (x != 0 && heldAt[static_cast<std::size_t>(n)] >= 0) touching.emplace_back(heldAt[static_cast<std::size_t>(n)], x);
        for (const auto& [h, f] : touching) {
            for (const auto& [n, x] : work[heldWork[static_cast<std::size_t>(h)]].v) w.v[n] -= f * x;
            w.v[held[static_cast<std::size_t>(h)].equation] = 0;
        }
        double largest = 0;
        int equation = 0;
        for (const auto& [n, x] : w.v) {
            const double size = std::fabs(x) * weight(n, w.turnLength);
            if (size > largest * (1 + 1e-9)) {
                largest = size;
                equation = n;
            }
        }
        if (equation == 0) continue;
        // What is left of it against its own size: nothing but rounding when the motions held before
        // make it up.
        double original = 0;
        for (const MotionEntry& e : motions[i].entries)
            original = std::max(original, std::fabs(e.value) * (e.direction == 0 ? 0.5 * w.turnLength : 1.0));
        if (!(largest > 1e-8 * original)) continue;
        const double pivot = w.v[equation];
        for (auto& [n, x] : w.v) x /= pivot;
        w.v[equation] = 1;
        // Taken out of the motions held before, so each is 0 at the others' held equations.
        for (const int h : movedBy[static_cast<std::size_t>(equation)]) {
            Working& earlier = work[heldWork[static_cast<std::size_t>(h)]];
            const auto at = earlier.v.find(equation);
            if (at == earlier.v.end() || at->second == 0) continue;
            const double f = at->second;
            for (const auto& [n, x] : w.v) {
                earlier.v[n] -= f * x;
                note(h, n);
            }
            earlier.v[equation] = 0;
        }
        const int index = static_cast<int>(held.size());
        for (const auto& [n, x] : w.v) note(index, n);
        heldAt[static_cast<std::size_t>(equation)] = index;
        HeldMotion m;
        m.kind = w.kind;
        m.turnOnly = w.kind == FreeMotion::Kind::OneJoint &&
                     std::all_of(motions[i].entries.begin(), motions[i].entries.end(), [](const MotionEntry& e) { return e.direction == 0; });
        m.equation = equation;
        m.direction = (equation - 1) % 3;
        m.coordinateRounding = motions[i].coordinateRounding;
        m.roundingTurn = motions[i].roundingTurn;
        m.typingTolerance = motions[i].typingTolerance;
        m.farthestJoint = motions[i].farthestJoint;
        for (const MotionEntry& e : motions[i].entries)
            if (s.JointRenumbering[static_cast<std::size_t>(e.joint)] == (equation + 2) / 3) m.joint = e.joint;
        for (int j = 1; m.joint == 0 && j < static_cast<int>(s.JointRenumbering.size()); ++j)
            if (s.JointRenumbering[static_cast<std::size_t>(j)] == (equation + 2) / 3) m.joint = j;
        held.push_back(m);
        heldWork.push_back(i);
    }
    for (std::size_t h = 0; h < held.size(); ++h) {
        for (const auto& [n, x] : work[heldWork[h]].v)
            if (x != 0) held[h].along.emplace_back(n, x);
        const int n = held[h].equation;
        const double own = profile.term(n, n);
        held[h].spring = own > 0 ? SpringOverOwnStiffness * own : 1.0;
        profile.addTerm(n, n, held[h].spring);
    }
    return held;
}

std::optional<DrivenMotion> MotionTheLoadsDrive(const SkylineProfile& profile, int loadCaseCount, const std::vector<HeldMotion>& held)
{
    const int equations = profile.equationCount();
    for (int k = 1; k <= std::min(loadCaseCount, LoadingSlots); ++k)
        for (std::size_t h = 0; h < held.size(); ++h) {
            // The loads' own rounding along the motion, and the rounding of the motion itself (its
            // parts that the geometry's rounding leaves, a turn of 1e-12 in a slide) under the loads.
            double work = 0, parts = 0, largest = 0, loads = 0;
            std::map<int, std::array<double, 2>> translation;  // by renumbered joint: its movement along x, y
            for (const auto& [n, x] : held[h].along) {
                const double w = x * profile.rightHandSide(n, k);
                work += w;
                parts += std::fabs(w);
                largest = std::max(largest, std::fabs(x));
                loads += std::fabs(profile.rightHandSide(n, k));
                std::array<double, 2>& t = translation[(n + 2) / 3];
                if ((n - 1) % 3 != 0) t[static_cast<std::size_t>((n - 1) % 3 - 1)] = x;
            }
            // The loads across the motion at its joints, which its geometry's rounding turns into
            // work along it: in double precision (rounding of the elements' directions), and through
            // the single-precision rounding of the stored coordinates.
            double across = 0, moved = 0;
            for (const auto& [r, t] : translation) {
                moved = std::max(moved, std::hypot(t[0], t[1]));
                for (const int n : {3 * r - 1, 3 * r})
                    if (n >= 1 && n <= equations) across += std::fabs(profile.rightHandSide(n, k));
            }
            const double own = LoadRoundingAlongMotion * parts + MotionRounding * largest * loads + MotionRounding * moved * across;
            if (!(std::fabs(work) > own)) continue;
            if (std::fabs(work) > own + held[h].roundingTurn * moved * across) return DrivenMotion{static_cast<int>(h), k};
            if (held[h].coordinateRounding > held[h].typingTolerance) return DrivenMotion{static_cast<int>(h), k, true};
        }
    return std::nullopt;
}

void KeepRestraintReactions(PlaneProgramState& s, const SkylineProfile& solved, const std::vector<HeldMotion>& held)
{
    s.FreeMotionReactions.clear();
    for (const HeldMotion& h : held) {
        PlaneRestraintReaction r{h.joint, h.direction, {}};
        for (int k = 1; k <= std::min(s.LoadCaseCount, LoadingSlots); ++k)
            r.Reaction[static_cast<std::size_t>(k)] = h.spring * solved.rightHandSide(h.equation, k);
        s.FreeMotionReactions.push_back(r);
    }
}

int MemberDrivingTheMotion(const PlaneProgramState& s, const PlaneAnalysisWork& w, const HeldMotion& motion, int loading)
{
    std::map<int, double> along(motion.along.begin(), motion.along.end());
    const auto movement = [&](int equation) {
        const auto at = along.find(equation);
        return at == along.end() ? 0.0 : at->second;
    };
    // Work of the joint loads: what the right-hand sides hold beyond the elements' fixed-end terms.
    double total = 0;
    for (const auto& [n, x] : motion.along) total += x * w.profile.rightHandSide(n, loading);
    std::map<int, double> byMember;
    for (int e = 1; e <= s.AnalysisElementCount && e < static_cast<int>(w.elements.size()); ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        Vector3 atI{}, atJ{};
        LoadTermsToAnalysisFrame(work.fixedEnd[static_cast<std::size_t>(loading)], work.c, work.s, atI, atJ);
        double done = 0;
        for (int d = 0; d < 3; ++d) {
            if (element.SolverJointI > 0) done -= atI[static_cast<std::size_t>(d)] * movement(3 * element.SolverJointI - 2 + d);
            if (element.SolverJointJ > 0) done -= atJ[static_cast<std::size_t>(d)] * movement(3 * element.SolverJointJ - 2 + d);
        }
        byMember[element.Member] += done;
    }
    int member = 0;
    double largest = 0, members = 0;
    for (const auto& [m, done] : byMember) {
        members += done;
        if (std::fabs(done) > largest) {
            largest = std::fabs(done);
            member = m;
        }
    }
    return largest > std::fabs(total - members) ? member : 0;
}

}  // namespace kiv1
