#pragma once
// Brings the joint table back into order after an edit: removes every joint no member uses (later
// joints, their loads and the member ends move down) unless it lies on a member and carries a load or a
// typed support, finds again the member line each joint lies on, and recomputes the automatic supports
// of joints the user has not set (a member end with code 3 is free and gets none).

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void PurgeUnusedJoints(PlaneProgramState& s);

// The last two steps alone, for edits that remove no joint (a member's ends, end codes or section stored).
void UpdateHostsAndAutomaticSupports(PlaneProgramState& s);

}  // namespace kiv1
