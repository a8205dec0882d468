/*
 * Connects the plane frame's assembled skyline system to the shared free-motion rules.
 * HoldFreeMotions adds one spring per motion on the diagonal of its restraint equation.
 * JudgeLoadsAlongHeldMotions then reads and amends the right-hand sides loading by loading through
 * a FrameLoads view. KeepRestraintReactions reads the springs' reactions from the solved system,
 * and LoadDrivingTheMotion splits a driving load's work into member span loads and joint loads.
 * Equations follow the solver's renumbering, three per joint (rotation, x, y), and the held
 * motions stay in the motions' order, one for each, so one index names both.
 */
#include "planeframe/analysis/free_motions/hold_free_motions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "platform/mechanics/loads_on_free_motions.h"
#include "platform/mechanics/motion_restraints.h"

namespace kiv1 {
namespace {

namespace mechanics = platform::mechanics;

// Kiv1's direction (0 rotation, 1 x, 2 y) of a direction of the search.
int PlaneDirection(int direction) { return direction == mechanics::MoveX ? 1 : direction == mechanics::MoveY ? 2 : 0; }

// The equation of a joint's direction; 0 where it has none.
int EquationOf(const PlaneProgramState& s, int equations, int joint, int direction)
{
    // Joints outside the renumbering table, and joints the renumbering leaves out (r ≤ 0), have no
    // equations.
    if (joint < 1 || joint >= static_cast<int>(s.JointRenumbering.size())) return 0;
    const int r = s.JointRenumbering[static_cast<std::size_t>(joint)];
    // Three equations per renumbered joint, rotation first: renumbered joint 4 has rotation 10, x
    // 11, y 12; an equation beyond the system's count is treated as absent.
    const int n = 3 * r - 2 + PlaneDirection(direction);
    return r > 0 && n <= equations ? n : 0;
}

// The analysis frame's y runs downward: a move along the model's Y is one along −y.
double PlaneValue(int direction, double value) { return direction == mechanics::MoveY ? -value : value; }

// Loading k of the right-hand sides (as assembled) at the joints' directions, in the model's axes.
mechanics::FrameLoads frameLoads(const PlaneProgramState& s, SkylineProfile& profile, int k)
{
    const int equations = profile.equationCount();
    const auto equation = [&s, equations](int joint, int direction) {
        // Directions outside the plane get no equation here, so the shared rules see them as
        // carried by nothing.
        const bool plane = direction == mechanics::MoveX || direction == mechanics::MoveY || direction == mechanics::TurnZ;
        return plane ? EquationOf(s, equations, joint, direction) : 0;
    };
    mechanics::FrameLoads loads;
    loads.carried = [equation](int joint, int direction) { return equation(joint, direction) > 0; };
    loads.at = [&profile, equation, k](int joint, int direction) {
        return PlaneValue(direction, profile.rightHandSide(equation(joint, direction), k));
    };
    // Writes straight into the profile's right-hand side of loading k, so a share taken out
    // changes the system that is later solved.
    loads.add = [&profile, equation, k](int joint, int direction, double change) {
        profile.rightHandSide(equation(joint, direction), k) += PlaneValue(direction, change);
    };
    // A joint load is typed as its moment about the plane's normal and its force's two parts in the plane.
    loads.typed = [&s, k](int joint) {
        const PlaneJointLoadRecord& load = s.PlaneJointLoadTable[joint];
        const std::size_t c = static_cast<std::size_t>(k);
        return mechanics::TypedAsComponents({load.Px[c], load.Py[c], 0}, {0, 0, load.M[c]}, 2, 1);
    };
    return loads;
}

}  // namespace

std::vector<HeldMotion> HoldFreeMotions(const PlaneProgramState& s, SkylineProfile& profile, const std::vector<mechanics::FreeMotion>& motions)
{
    const int equations = profile.equationCount();
    std::vector<HeldMotion> held;
    // The stiffness of each joint before any spring is added.
    std::vector<double> springs;
    // First pass: each spring is worked out from the largest diagonal stiffness at its restraint
    // joint, over the directions the support leaves free, split between directions of the
    // restraint's kind (turn or move) and the others. All springs are found before any is added,
    // so one motion's spring never enlarges the stiffness another measures at the same joint.
    for (const mechanics::FreeMotion& motion : motions) {
        const bool turn = motion.restraintDirection == mechanics::TurnZ;
        const std::array<bool, 3> supported = HeldByTheSupport(s.PlaneJointTable[motion.restraintJoint].Support);
        double ofItsKind = 0, ofTheOther = 0;
        for (const int d : {mechanics::MoveX, mechanics::MoveY, mechanics::TurnZ}) {
            // A supported direction's diagonal carries the support, so it is left out of the
            // measure.
            if (supported[static_cast<std::size_t>(PlaneDirection(d))]) continue;
            if (const int n = EquationOf(s, equations, motion.restraintJoint, d); n > 0) {
                double& largest = (d == mechanics::TurnZ) == turn ? ofItsKind : ofTheOther;
                largest = std::max(largest, std::fabs(profile.term(n, n)));
            }
        }
        springs.push_back(mechanics::RestraintSpring(ofItsKind, ofTheOther));
    }
    // Second pass: one held motion per motion, in the same order, even when its restraint has no
    // equation, so the judging can index held and motions alike.
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const mechanics::FreeMotion& motion = motions[i];
        HeldMotion h;
        h.equation = EquationOf(s, equations, motion.restraintJoint, motion.restraintDirection);
        h.joint = motion.restraintJoint;
        h.direction = PlaneDirection(motion.restraintDirection);
        h.wholePart = motion.rigidOfPart;
        h.tolerance = motion.tolerance;
        h.namedJoint = motion.namedJoint;
        h.namedDirection = PlaneDirection(motion.namedDirection);
        h.withinTyping = motion.withinTyping;
        // A motion with no terms counts as turn-only unless it is of its whole part, since all_of
        // holds on an empty range.
        h.turnOnly = !motion.rigidOfPart && std::all_of(motion.terms.begin(), motion.terms.end(),
                                                 [](const mechanics::MotionTerm& t) { return t.direction == mechanics::TurnZ; });
        // 1 at its restraint in the analysis frame.
        const double sign = PlaneValue(motion.restraintDirection, 1.0);
        // Terms at joints without equations are dropped. A model Y term of 1 at the restraint
        // becomes −1 in the analysis frame, and the sign of −1 turns it back to 1.
        for (const mechanics::MotionTerm& t : motion.terms)
            if (const int n = EquationOf(s, equations, t.joint, t.direction); n > 0)
                h.along.emplace_back(n, sign * PlaneValue(t.direction, t.value));
        h.spring = springs[i];
        // Without an equation the motion keeps its spring value but adds nothing to the system.
        if (h.equation > 0) profile.addTerm(h.equation, h.equation, h.spring);
        held.push_back(std::move(h));
    }
    return held;
}

LoadsAlongHeldMotions JudgeLoadsAlongHeldMotions(const PlaneProgramState& s, SkylineProfile& profile,
                                                 const std::vector<mechanics::FreeMotion>& motions, const std::vector<HeldMotion>& held)
{
    LoadsAlongHeldMotions judged;
    std::vector<const mechanics::FreeMotion*> all;
    for (const mechanics::FreeMotion& motion : motions) all.push_back(&motion);
    std::map<std::pair<int, int>, PlaneRestraintReaction> shares;  // (joint, direction) → per loading
    // Each loading's right-hand sides are read through frameLoads and amended in place, loading
    // after loading.
    for (int k = 1; k <= std::min(s.LoadCaseCount, LoadingSlots); ++k) {
        // Judged and, where the loading drives no motion, its share taken out, in one pass.
        const mechanics::JudgedMotions loading = mechanics::JudgeAndTakeOutShares(all, frameLoads(s, profile, k));
        // The first driven motion of the earliest loading ends the judging. The shares gathered so
        // far are dropped, while the loadings already passed keep their shares taken out of the
        // right-hand sides. A held motion without an equation never refuses the run.
        for (std::size_t h = 0; h < held.size() && h < motions.size(); ++h)
            if (held[h].equation > 0 && loading.driven[h]) {
                judged.driven = DrivenMotion{static_cast<int>(h), k};
                return judged;
            }
        for (const mechanics::LoadShare& share : loading.shares) {
            const int direction = PlaneDirection(share.direction);
            // Keyed by joint and direction, so a restraint with shares in several loadings gets
            // one record holding a value per loading; the records come out ordered by joint, then
            // direction.
            PlaneRestraintReaction& r = shares[{share.joint, direction}];
            r.Joint = share.joint;
            r.Direction = direction;
            // In the balance's signs (the joint's loads less what the solution carries of them).
            r.Reaction[static_cast<std::size_t>(k)] = PlaneValue(share.direction, share.value);
        }
    }
    for (const auto& [at, share] : shares) judged.shares.push_back(share);
    return judged;
}

void KeepRestraintReactions(PlaneProgramState& s, const SkylineProfile& solved, const std::vector<HeldMotion>& held)
{
    // Earlier reactions are dropped, so the list holds one record per held motion of this run, in
    // their order.
    s.FreeMotionReactions.clear();
    for (const HeldMotion& h : held) {
        PlaneRestraintReaction r{h.joint, h.direction, {}};
        for (int k = 1; k <= std::min(s.LoadCaseCount, LoadingSlots); ++k)
            r.Reaction[static_cast<std::size_t>(k)] = h.spring * solved.rightHandSide(h.equation, k);
        s.FreeMotionReactions.push_back(r);
    }
}

mechanics::DrivingLoad LoadDrivingTheMotion(const PlaneProgramState& s, const PlaneAnalysisWork& w, const HeldMotion& motion, int loading)
{
    std::map<int, double> along(motion.along.begin(), motion.along.end());
    const auto movement = [&](int equation) {
        const auto at = along.find(equation);
        return at == along.end() ? 0.0 : at->second;
    };
    // The model joint of each solver joint the motion moves.
    std::map<int, int> jointOf;
    // Maps each renumbered joint that the motion moves in any of its three equations back to its
    // model joint, for naming the loaded joint.
    for (int j = 1; j < static_cast<int>(s.JointRenumbering.size()); ++j)
        if (const int r = s.JointRenumbering[static_cast<std::size_t>(j)]; r > 0 && along.count(3 * r - 2) + along.count(3 * r - 1) + along.count(3 * r) > 0)
            jointOf[r] = j;
    // Each element's fixed-end terms at its ends, and what the right-hand sides hold beyond them: the joint
    // loads, equation by equation (direction 0 rotation, 1 x, 2 y).
    std::vector<mechanics::LoadWork> parts;
    std::map<int, double> jointLoads;
    // Starts from the whole right-hand side's work along the motion, per equation; the element
    // terms taken off below leave the joint loads' own.
    for (const auto& [n, x] : motion.along) jointLoads[n] += x * w.profile.rightHandSide(n, loading);
    for (int e = 1; e <= s.AnalysisElementCount && e < static_cast<int>(w.elements.size()); ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        Vector3 atI{}, atJ{};
        // The element's fixed-end terms for this loading, turned by its direction cosines into the
        // analysis frame.
        LoadTermsToAnalysisFrame(work.fixedEnd[static_cast<std::size_t>(loading)], work.c, work.s, atI, atJ);
        for (const auto& [solverJoint, terms] : {std::pair{int(element.SolverJointI), atI}, std::pair{int(element.SolverJointJ), atJ}}) {
            // Ends without an equation, or at joints the motion does not move, do no work.
            if (solverJoint <= 0 || jointOf.count(solverJoint) == 0) continue;
            for (int d = 0; d < 3; ++d) {
                const int n = 3 * solverJoint - 2 + d;
                // The right-hand side holds a fixed-end term with its sign reversed, so done is
                // the member span loads' part of x·rhs at this equation.
                const double done = -terms[static_cast<std::size_t>(d)] * movement(n);
                if (done == 0) continue;
                parts.push_back({element.Member, jointOf[solverJoint], d, done});
                jointLoads[n] -= done;
            }
        }
    }
    for (const auto& [n, done] : jointLoads)
        if (done != 0) parts.push_back({0, jointOf[(n + 2) / 3], (n - 1) % 3, done});
    return mechanics::DrivingLoadOf(parts);
}

}  // namespace kiv1
