#pragma once
// Move or copy of the selected members in the section view by two reference points, in the section plane:
// the along coordinate (X or Y, as the section runs) and Z change, the across coordinate does not.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The offset (dh, dZ) from reference point 1 to point 2: each is the joint MoveFromJoint (MoveToJoint)
// when it names one, else the model point of pick pixel 1 (2) in the section viewport.
struct SectionOffset {
    double H = 0, Z = 0;
};
SectionOffset SectionReferenceOffset(const ProgramState& s);

// Moves (MemberDrawMode 3) or copies (2) the selected members by that offset as the plan's move and copy
// do: moved joints carry the members attached to them; copied joints that land within 0.01 m of an existing
// joint merge into it; a copy that would overflow a table is refused with a message. Ends with the joint
// purge and the selection cleared.
void SectionMoveCopySelection(ProgramState& s);

}  // namespace kiv3d
