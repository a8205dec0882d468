#pragma once
// Joint renumbering and equation numbers.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Orders the joints so that the stiffness profile stays short (ProfileOrder), keeps the order in
// a.JointOrder, and numbers the equations: joint by joint in that order, direction 1..6, every direction
// whose JointRecord.Equation count is above 0 gets the next number, unless the joint's support holds it; the
// others get 0. A held direction thus leaves the equations: its movement is exactly 0, and its reaction is
// what the elements' end forces there leave of the joint's loads (support_reactions.h). Sets EquationCount,
// and keeps in a.TurningJoints the joints whose rotations element ends engage.
void RenumberForProfile(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
