#pragma once
// Solution of all loadings at once, and the ".DEP" displacement file.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/solution/skyline_factor.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// Reduces SkylineMatrix and solves K · u = -LoadVectors for every loading in place, moving the progress
// line as it goes, and refines the solution on its residual (refine_solution.h). Each free motion of a.FreeMotions is held by its restraint (hold_free_motions.h): one the
// loads drive is listed in a.LoadedFreeDirections with the joint and direction it names and the loading;
// the others are put at rest. The mechanisms a.FreeMotions found go to a.Mechanisms. A pivot lost in the
// factorisation is marked in a.LostPivot and solved as 0; what it means is judged by the run
// (solution_fault_lines.h), never taken for a free joint. False when the memory for the refinement cannot be
// had (the solution is then not to be used).
bool SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// Writes record (j - 1) * LoadCaseCount + c of file 12 for every joint j and loading c: the six
// displacements of the joint (0 for a direction without equation; the supports' reactions are written into
// their held directions once the member forces are known: support_reactions.h). False when a record cannot
// be written.
bool WriteDisplacements(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
