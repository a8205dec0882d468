#pragma once
// Each structure of the model in balance as a whole, from the loads as typed (platform/mechanics/
// structure_statics.h): its joint loads and its member loads, each integrated from its own description
// (Q1 to Q2 from A1 over A2, or a point load Q1 at A1, along the member or per metre of plan, in its
// direction) over the stretches of the member its elements stand on, against its supports' reactions
// (what the joints' balance leaves on the directions they hold, support_reactions.h). The elements' fixed-end
// forces, the point loads the run put on joints and the solution take no part in the loads: a fixed-end
// force that does not deliver its load, or a share of the loads taken out along a free motion beyond what
// the typing can turn them by, parts the reactions from the loads, though every joint balances.

#include "platform/mechanics/joint_balance.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <string>
#include <vector>

namespace kiv3d {

// One report line per loading whose loads and reactions part in some structure, naming the structure by its
// lowest joint and its joint count, the direction, the loads and the reactions; none where every structure
// balances. Needs the run's elements and places, its joint-load rows, its shares taken out and free motions,
// and `balance` with the loads and reactions added (AddLoadsAndReactions).
std::vector<std::string> OverallBalanceFaultLines(const ProgramState& s, AnalysisState& a,
                                                  const platform::mechanics::JointBalance& balance);

}  // namespace kiv3d
