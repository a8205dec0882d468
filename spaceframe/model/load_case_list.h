#pragma once
// The load-case count and the main window's load-case list.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The load-case count UpdateLoadCaseCount sets: LoadCaseCount raised to the highest load case any member
// or joint load uses, at least 1 and at most LoadCaseBound.
int LoadCaseCountWithLoads(const ProgramState& s);

// Raises LoadCaseCount to the highest load case any member or joint load uses (at least 1) and adds the
// missing items to the load-case list.
void UpdateLoadCaseCount(ProgramState& s);

// Fills the load-case list anew: the unloaded case, then one item per case 1..LoadCaseCount; case 1 chosen.
void RefillLoadCaseList(ProgramState& s);

}  // namespace kiv3d
