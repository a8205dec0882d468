#pragma once
// Holding the free motions of a structure (free_motions.h) during its solution, and judging what the
// loads do along them.
//
// Each free motion is held by a restraint of its own: a spring on one coordinate of a joint the motion
// moves, the one it moves most, as stiff as a thousand times that coordinate's own stiffness (so the
// joint keeps its own stiffness to rounding). The motions are chosen together: each one is taken
// where it moves most after the motions held before are taken out of it, so every free motion is held
// exactly once and nothing the structure carries is held; a motion that the ones held before already
// make up is left out. The factorisation then meets no pivot of a free motion.
//
// A restraint's reaction is what the loads do along its motion (the motion taken as 1 at its own
// restraint and 0 at the others'), since the structure itself does no work along it. Above the
// rounding of the loads along the motion (single precision, as loads and coordinates are stored) the
// loads drive the motion and the run is refused; within it the motion is at rest. The rounding has
// two parts: the loads' own along the motion, and what the loads across the motion do through the
// rounding of its geometry. The coordinates are stored in single precision, so far from the origin
// the lever arms of balanced loads are off by up to half a spacing of single values (0.24 mm at
// 5 km): the loads at the motion's joints times its largest movement times the turn that leaves
// (FreeMotion::roundingTurn). Within that allowance a motion is at rest while the coordinates are
// stored to within the typing precision; farther out (from 32,768 m for 1 mm) a rounding that large
// could hide a slope the typing meant, so the run is refused saying so.

#include <optional>
#include <utility>
#include <vector>

#include "planeframe/analysis/free_motions.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/skyline_profile.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The part of the loads' own terms along a motion that rounding leaves of them.
inline constexpr double LoadRoundingAlongMotion = 1e-6;

struct HeldMotion {
    FreeMotion::Kind kind = FreeMotion::Kind::OneJoint;
    std::vector<std::pair<int, double>> along;  // equation, movement: 1 at `equation`, 0 at the other held ones
    int equation = 0;
    int joint = 0, direction = 0;  // the model joint and direction (0 rotation, 1 x, 2 y) it holds
    bool turnOnly = false;         // the motion turns one joint and moves nothing
    double spring = 0;
    // From its free motion (FreeMotion): what single precision leaves of it.
    double coordinateRounding = 0, roundingTurn = 0, typingTolerance = 1e-3;
    int farthestJoint = 0;
};

// Adds the restraints to the assembled system (after the supports). The joints are numbered.
std::vector<HeldMotion> HoldFreeMotions(const PlaneProgramState& s, SkylineProfile& profile, const std::vector<FreeMotion>& motions);

// The first held motion and loading whose loads drive the motion (from the right-hand sides before
// the solution); nothing when every held motion is at rest in every loading.
struct DrivenMotion {
    int motion = 0;
    int loading = 0;
    // The loads' work along it lies within what the coordinates' rounding could do, but that rounding
    // exceeds the typing precision: whether the loads drive it cannot be told.
    bool beyondSinglePrecision = false;
};
std::optional<DrivenMotion> MotionTheLoadsDrive(const SkylineProfile& profile, int loadCaseCount, const std::vector<HeldMotion>& held);

// Stores each restraint's reaction, spring × its displacement in every loading, in
// s.FreeMotionReactions; the solved displacements are in the right-hand sides.
void KeepRestraintReactions(PlaneProgramState& s, const SkylineProfile& solved, const std::vector<HeldMotion>& held);

// The member whose span loads do the most work along a driven motion in a loading, when they do more
// than the joint loads there; 0 when the joint loads do. The elements are those of the run.
int MemberDrivingTheMotion(const PlaneProgramState& s, const PlaneAnalysisWork& w, const HeldMotion& motion, int loading);

}  // namespace kiv1
