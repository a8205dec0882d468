#pragma once
// The next free member number of each naming letter. Member names are a letter and a number ("B12", "C3");
// the program names new members from these counters.

#include "spaceframe/model/model_records.h"
#include "spaceframe/model/program_state.h"

#include <string_view>

namespace kiv3d {

// Slots of ProgramState::MemberNameCounters.
enum MemberNameLetterSlot { CounterB = 0, CounterC, CounterO, CounterU, CounterV, CounterD };

// The counter slot a name counts for: the first of O, U, V, D, C, B (in that order) that occurs anywhere in
// the name; -1 when none does.
int MemberNameCounterSlot(std::string_view name);

// The number a name carries: the number after its first character (0 when none follows).
double MemberNameNumber(std::string_view name);

// For every letter, one more than the highest number of the member names that count for it (1 when none
// does), stored in MemberNameCounters.
void NextMemberNumbers(ProgramState& s);

}  // namespace kiv3d
