#pragma once
// The member loads an analysis leaves out because they do not reach their member (they start beyond its
// end, or stand at a negative place), or because they are given per metre of plan on a vertical member,
// which has no plan length, named in the analysis window's list so that no load goes without a word.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Adds one line per such load: the member's name, the reason and the load case. The run goes on without
// them.
void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report);

}  // namespace kiv3d
