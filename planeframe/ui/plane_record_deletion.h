#pragma once
// Deleting the record a Kiv1 data-entry page shows: the later records move down one row, the count
// falls by one and the freed last row is blanked. Plain C++, no windows.
//
// Only a stored record (1..count) is deleted: a page opened on the new record deletes nothing.
// Deleting load type r keeps every member's loads: members that named r name load type 0, those
// that named a later load type name its new number. Joints are not deleted from the page (the joints
// no member uses are removed when a joint is stored).

#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

struct PlaneDeletionOutcome {
    bool Deleted = false;
    std::string Message;  // a library file that could not be rewritten, in the chosen language
};

// Whether the page kind offers deletion at all.
bool PlaneKindDeletes(int kind);

// Deletes record `record` of the page kind. A profile or group-profile deletion rewrites its library file.
PlaneDeletionOutcome DeletePlaneRecord(PlaneProgramState& s, int kind, int record);

}  // namespace kiv1
