#pragma once
// The two checks every result of a run passes before it is kept (platform/mechanics/joint_balance.h):
// every joint in balance, in double precision, and no joint moving beyond what a linear analysis stands
// for. The forces in balance at a joint, in the analysis frame and the signs of the right-hand sides
// (rotation, x, y down):
//   the end forces of its elements (fixed-end reactions plus stiffness times end movements, turned into
//   the frame; a foundation beam's bed is inside its element, whose end forces balance the bed's reaction
//   and the span loads along it),
//   less its joint loads,
//   and the reactions of any restraint the solution adds to hold a free motion.
// A direction a support holds is kept at exactly 0 by the solution and takes whatever reaction balances
// it; so does a free motion the solution keeps at rest at one of its equations.

#include <span>
#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/joint_balance.h"

namespace kiv1 {

// The reaction of a restraint the solution holds a free motion with: what it takes from a model joint in
// one direction (0 rotation, 1 x, 2 y: tm or t) and loading, the part of the joint's loads it carries, in the
// frame and signs of the right-hand sides. For a spring of stiffness k on one of the joint's equations it is
// k times that equation's solution.
struct PlaneRestraintReaction {
    int joint = 0;
    int direction = 0;
    int loading = 0;
    double force = 0;
};

// The balance of every model joint in every loading of the last run: directions 1 rotation (moments),
// 2 x and 3 y (forces). Needs the end forces (MemberEndForces) and the solution still in w.profile;
// `heldEquations` are the equations the solution keeps at 0 without a support (a resting free motion's).
platform::mechanics::JointBalance PlaneJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                                    std::span<const int> heldEquations,
                                                    std::span<const PlaneRestraintReaction> restraints = {});

// The first loading with a joint out of balance, naming the joint, the direction and by how much.
MaybeProblem CheckJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w, std::span<const int> heldEquations,
                               std::span<const PlaneRestraintReaction> restraints = {});

// The first loading, then combination, with a joint moving further than the structure's largest dimension
// or turning more than a radian, naming the joint, the movement and why. Reads the displacements the run
// left in the state (free motions settled).
MaybeProblem CheckMovementsWithinReach(const PlaneProgramState& s);

}  // namespace kiv1
