#pragma once
// Solution of all loadings at once, and the ".DEP" displacement file.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Reduces SkylineMatrix and solves K · u = -LoadVectors for every loading in place, moving the progress
// line as it goes. An equation whose pivot shows no stiffness gets the displacement 0; when a load acts
// on such an equation, its joint, direction and loading are listed in a.LoadedFreeDirections; when its
// mode makes the structure a mechanism (mechanism_modes.h), its joint and direction go to a.Mechanisms
// whatever the loads.
void SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// Writes record (j - 1) * LoadCaseCount + c of file 12 for every joint j and loading c: the six
// displacements of the joint (0 for a direction without equation). False when a record cannot be written.
bool WriteDisplacements(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
