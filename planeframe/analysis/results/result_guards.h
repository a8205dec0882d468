#pragma once
// The two checks every result of a run passes before it is kept (platform/mechanics/joint_balance.h):
// every joint in balance, in double precision, and no joint moving beyond what a linear analysis stands
// for. The forces in balance at a joint, in the analysis frame and the signs of the right-hand sides
// (rotation, x, y down):
//   the end forces of its elements (fixed-end reactions plus stiffness times end movements, turned into
//   the frame; a foundation beam's bed is inside its element, whose end forces balance the bed's reaction
//   and the span loads along it), each measured by those two parts as wholes,
//   less its joint loads,
//   and the reactions of any restraint the solution adds to hold a free motion.
// A direction a support holds is kept at exactly 0 by the solution and takes whatever reaction balances
// it.

#include <span>
#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/joint_balance.h"

namespace kiv1 {

// The balance of every model joint in every loading of the last run: directions 1 rotation (moments),
// 2 x and 3 y (forces). Needs the end forces (MemberEndForces), the elements' fixed-end reactions
// (w.elements) and the solution's equations still in w.profile.
// `restraints` are the reactions of the restraints that held the free motions (spring times solution,
// s.FreeMotionReactions): the part of the joint's loads each carried, in the frame and signs of the
// right-hand sides.
platform::mechanics::JointBalance PlaneJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                                                    std::span<const PlaneRestraintReaction> restraints = {});

// The first loading with a joint out of balance, naming the joint, the direction and by how much, and,
// where members whose stiffnesses differ beyond what double precision solves meet at or near the joint,
// those members (solution_faults.h).
MaybeProblem CheckJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                               std::span<const PlaneRestraintReaction> restraints = {});
// The same judged on a balance already summed (PlaneJointBalance), which the run also takes the supports'
// reactions from.
MaybeProblem CheckJointBalance(const PlaneProgramState& s, const PlaneAnalysisWork& w,
                               const platform::mechanics::JointBalance& balance);

// The separate structures the analysis elements join, at the run's places in the analysis frame (x, and y
// upward as a point (x, -y, 0) in space: the frame the overall balance sums moments in). Every guard judges
// each structure by them: a run works them out once, into w.structures; a guard given work without them
// works them out itself.
platform::mechanics::SeparateStructures PlaneSeparateStructures(const PlaneProgramState& s);
// The size of the structure each joint belongs to (index: joint number): the diagonal of the box of the
// joints the elements join to it; a joint no element joins gets the size of them all.
std::vector<double> PlaneStructureSizes(const PlaneProgramState& s, const platform::mechanics::SeparateStructures& structures);

// The first loading, then combination, with a joint moving further than the size of its structure (the
// joints the elements join to it: a model may hold several structures side by side, each judged by its own:
// `sizes` as PlaneStructureSizes gives them) or turning more than a radian, naming the joint, the movement and
// why. Reads the displacements the run left in the state (free motions settled).
MaybeProblem CheckMovementsWithinReach(const PlaneProgramState& s, const std::vector<double>& sizes);

}  // namespace kiv1
