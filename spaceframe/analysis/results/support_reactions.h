#pragma once
// The supports' reactions. A direction a support holds has no equation (RenumberForProfile): it does not move,
// and its reaction is whatever balances the joint there, the end forces of the elements that meet there less
// the joint's loads, exactly as the joints' balance gathers them (result_guards.h). So no support carries a
// force the structure does not put on it, however stiff the members that meet it. The ".DEP" file keeps each
// held direction's reaction over HeldReactionScale, where every reader looks for it (result_records.h).

#include "platform/mechanics/joint_balance.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Marks every direction a joint's support holds as held in `balance`: its reaction balances it.
void HoldSupportedDirections(const ProgramState& s, platform::mechanics::JointBalance& balance);

// What the structure puts on the support of joint j along direction d (1..6, global axes) in loading c: the
// forces `balance` gathered there (its elements' end forces and its loads, in the signs of the load vectors),
// all of which the support takes.
double SupportReaction(const platform::mechanics::JointBalance& balance, std::int32_t joint, int direction, int loading);

// Writes, into the ".DEP" record of every supported joint in every loading, each held direction's reaction over
// HeldReactionScale (the other directions keep their movements). False when a record cannot be read or written.
bool WriteSupportReactions(const ProgramState& s, AnalysisState& a, const platform::mechanics::JointBalance& balance);

}  // namespace kiv3d
