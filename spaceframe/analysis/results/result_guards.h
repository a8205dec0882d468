#pragma once
// The two checks every result of a run passes before it is kept (platform/mechanics/joint_balance.h):
// every joint in balance, in double precision, and no joint moving beyond what a linear analysis stands
// for. The forces in balance at a joint, in the axes and signs of the load vectors (the assembly's):
//   the end forces of its elements (fixed-end forces plus stiffness times movements, in global axes), each
//   measured as a whole by its two parts,
//   its joint loads and the point loads of members standing on it (as the assembly adds them),
//   and, with the opposite sign, the share of its loads the run took out along the free motions no load
//   drives (hold_free_motions.h): the solution carries the loads less it.
// A direction a support holds has no equation and takes whatever balances it: its reaction
// (support_reactions.h). Every other direction is judged. A free motion is held by a restraint that carries
// nothing the structure carries, and the guards do not count it: a reaction beyond rounding leaves its joint
// out of balance. (The solution's refinement counts the restraints' springs, which are part of the system it
// factored: refine_solution.h.) A run whose factorisation lost a pivot is refused before the guards
// (solution_fault_lines.h).

#include "platform/mechanics/joint_balance.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/results/random_access_file.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kiv3d {

// The reaction of a restraint the solution holds a free motion with: the force (t) or moment (tm) it takes
// from a joint in one direction (1..6, global axes) and loading, the part of the joint's loads it carries.
// For a spring of stiffness k on a joint's coordinate it is k times that coordinate's solution.
struct RestraintReaction {
    std::int32_t Joint = 0;
    int Direction = 0;
    int Loading = 0;
    double Force = 0;
};

// An empty balance of the run's joints and loadings: directions 1..3 forces, 4..6 moments.
platform::mechanics::JointBalance NewJointBalance(const ProgramState& s);

// The same, kept in a.Balance and emptied for each use: a balance of a large frame is megabytes the system
// must first give the program, and the solution's refinement and the result guards each take one.
platform::mechanics::JointBalance& FreshJointBalance(const ProgramState& s, AnalysisState& a);

// Adds one element's end forces in one loading: P (slots 1..12, global axes, ends I then J), of which
// `fixedEnd` is the part its span loads make.
void AddElementEndForces(const ProgramState& s, platform::mechanics::JointBalance& balance, std::int32_t element,
                         int loading, const double (&forces)[13], const double (&fixedEnd)[13]);

// Adds the joint loads and the point loads of members on joints of every loading, less the loads' shares
// the run took out before the solution (a.LoadSharesTakenOut), and `restraints`: further forces on joints
// (the springs holding the free motions, which the refinement counts and the guards do not); and holds
// every direction a support holds (HoldSupportedDirections).
void AddLoadsAndReactions(const ProgramState& s, const AnalysisState& a, platform::mechanics::JointBalance& balance,
                          std::span<const RestraintReaction> restraints = {});

// The separate structures the run's elements join (1 .. AnalysisElementCount), at the run's places: each
// structure's joints, box and size, by which every result guard judges its joints and its balance as a whole.
// A run works them out once, into a.Structures, before its guards; a guard called on a state without them
// works them out itself.
platform::mechanics::SeparateStructures SeparateStructuresOfRun(const ProgramState& s, const AnalysisState& a);

// One report line per loading with a joint out of balance, naming the joint, the direction and by how much,
// and, where members whose stiffnesses differ beyond what double precision solves meet at or near the
// joint, those members (solution_fault_lines.h); none when every joint balances.
std::vector<std::string> BalanceFaultLines(const ProgramState& s, const AnalysisState& a,
                                           const platform::mechanics::JointBalance& balance);

// One report line per loading and kind for the joint that moves furthest beyond the size of its structure
// (the joints the elements join to it: a model may hold several structures that share no joint, each judged
// by its own) or turns furthest beyond a radian, naming the joint, the movement and why; none when every
// movement is within reach. The load cases first, then every combination the readers form (1 ..
// CombinationCount), its movements the load cases' times CombinationFactors[k][c] as CombinedDisplacement
// forms them: two load cases each within reach can together move a joint far beyond it, and the line
// names the combination (" Joint 2 moves 12 m in combination 1: ..."). Movements from the solution in
// a.LoadVectors, each structure's size from the places of its elements' joints.
// A combination needs no balance check of its own: its forces, loads and reactions are the same factored
// sums of the load cases' (the analysis is linear), so it balances wherever every load case does.
std::vector<std::string> MovementFaultLines(const ProgramState& s, const AnalysisState& a);

// The combinations' lines of MovementFaultLines, formed from the load cases' records of an open ".DEP" file
// with the factors as they stand now, each structure's size from the joints `elements` join, as typed. The
// factors are no input of the analysis (the result stamp leaves them out) and may have changed since the
// run: the results switch judges them again before it shows results whose combinations the report prints.
std::vector<std::string> CombinationMovementFaultLines(const ProgramState& s, RandomAccessFile& displacements,
                                                       std::span<const AnalysisElementRecord> elements);

}  // namespace kiv3d
