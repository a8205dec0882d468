#pragma once
// Joint renumbering and equation numbers.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Orders the joints so that the stiffness profile stays short (ProfileOrder), keeps the order in
// a.JointOrder, and numbers the equations: joint by joint in that order, direction 1..6, every direction
// whose JointRecord.Equation count is above 0 gets the next number (the others keep 0). Sets EquationCount.
void RenumberForProfile(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
