#pragma once
// The member loads an analysis cannot carry as typed, named in the analysis window's list so that no load
// goes without a word: a load that does not reach its member (a point load placed beyond the member's ends
// by more than the typing precision, a distributed load starting beyond its end or that much before its start)
// and a point load placed per metre of plan on a member without plan length refuse the run, as Kiv1 refuses
// them; a distributed load per metre of plan on a member without plan length carries nothing there and is left
// out with a note, and a distributed load typed to end past its member's end is cut there with a note naming
// what was left out.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Adds one line per load left out, or cut at its member's end: the member's name, the reason and the load
// case. The run goes on without them (without the part cut off).
void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report);

// Adds one line per load that refuses the run: the member's name, the reason, where the load stands against
// the member's length, and the load case. The number of lines added.
int ListRefusedMemberLoads(const ProgramState& s, AnalysisReport& report);

}  // namespace kiv3d
