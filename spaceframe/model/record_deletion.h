// Removing the record shown on a data-entry page from its table: the later rows move up one place and the
// last place is cleared with the table's blank row 0.
#pragma once

#include <string>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct RecordDeletion {
    bool Deleted = false;
    std::string Message;  // why nothing was deleted, or that the library file could not be written
};

// Deletes record `record` of the page kind `kind` (10 profile, 11 grouped profile, 13 member; joints are
// removed by the joint purge only):
// - a profile or grouped profile that members still use is kept, and the message names those members;
//   otherwise the library file ("KIV3D.PRO", "GRUP.PRO") is saved again;
// - a member takes its member loads with it and the member and joint numbers of the loads follow the shift.
// A record number outside 1..count deletes nothing. A message is also shown through the view host.
RecordDeletion DeleteRecord(ProgramState& s, int kind, int record);

}  // namespace kiv3d
