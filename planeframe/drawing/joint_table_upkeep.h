#pragma once
// Brings the joint table back into order after an edit: removes every joint no member uses (later
// joints, their loads and the member ends move down), finds again the member line each joint lies on,
// and recomputes the automatic supports of joints the user has not set.

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void PurgeUnusedJoints(PlaneProgramState& s);

}  // namespace kiv1
