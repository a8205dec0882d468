#pragma once
// Holding the free motions of a plane frame (free_motions.h) during its solution, and judging what the
// loads do along them, by the rules both analyses share (platform/mechanics): each motion is held by a
// spring on its restraint (RestraintSpring), 1 there and 0 at the other restraints of its part, so that
// the spring's reaction is the work the loads do along it; loads whose work stands above their rounding
// and the typing (JudgeLoadsAlong) drive it and refuse the run; otherwise their share along it is taken
// out before the solution (JudgeAndTakeOutShares), the restraint carries nothing, and the motion is at rest.

#include <optional>
#include <utility>
#include <vector>

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/analysis/solution/skyline_profile.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/free_motion_search.h"
#include "platform/mechanics/loads_on_free_motions.h"

namespace kiv1 {

struct HeldMotion {
    std::vector<std::pair<int, double>> along;  // equation, movement: 1 at `equation`, 0 at the other held ones
    int equation = 0;
    int joint = 0, direction = 0;  // the model joint and direction (0 rotation, 1 x, 2 y) it holds
    bool wholePart = false;        // a motion of the part as a whole, not of one joint alone
    bool turnOnly = false;         // the motion turns one joint and moves nothing
    bool withinTyping = false;     // its part was laid for the run
    double tolerance = 0;          // its part's typing tolerance (m)
    // The joint and direction (0 rotation, 1 x, 2 y) it moves most, a move before any turn: what a refusal
    // names.
    int namedJoint = 0, namedDirection = 0;
    double spring = 0;
};

// Adds the restraints to the assembled system (after the supports). The joints are numbered.
std::vector<HeldMotion> HoldFreeMotions(const PlaneProgramState& s, SkylineProfile& profile,
                                        const std::vector<platform::mechanics::FreeMotion>& motions);

// The loads along the held motions, judged on the right-hand sides before the solution, loading by loading
// (each joint's allowance worked out once): the first held motion and loading whose loads drive the motion;
// where none does, the loads' share along every motion taken out of the right-hand sides, per joint and
// direction (0 rotation, 1 x, 2 y) in the signs the joints' balance adds their loads in (the right-hand
// sides' opposite: `Reaction[k]` is what the solution does not carry of them).
struct DrivenMotion {
    int motion = 0;
    int loading = 0;
};
struct LoadsAlongHeldMotions {
    std::optional<DrivenMotion> driven;
    std::vector<PlaneRestraintReaction> shares;
};
LoadsAlongHeldMotions JudgeLoadsAlongHeldMotions(const PlaneProgramState& s, SkylineProfile& profile,
                                                 const std::vector<platform::mechanics::FreeMotion>& motions,
                                                 const std::vector<HeldMotion>& held);

// Stores each restraint's reaction, spring × its displacement in every loading, in s.FreeMotionReactions;
// the solved displacements are in the right-hand sides.
void KeepRestraintReactions(PlaneProgramState& s, const SkylineProfile& solved, const std::vector<HeldMotion>& held);

// The load that drives a motion in a loading, and the joint it loads (platform::mechanics::DrivingLoadOf):
// a member's span loads (their fixed-end terms at the element ends) or a joint's own load (what the
// right-hand sides hold beyond them), the joint by its model number, the direction 0 rotation, 1 x, 2 y. The
// elements are those of the run.
platform::mechanics::DrivingLoad LoadDrivingTheMotion(const PlaneProgramState& s, const PlaneAnalysisWork& w, const HeldMotion& motion, int loading);

}  // namespace kiv1
