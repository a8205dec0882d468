// A joint or member number a ".S2K" file gives twice. A number stands for one joint (one member): the second
// line of the same joint (the same member) adds nothing and is noted naming both lines; a second line that
// gives the number another place (other ends or values) fails the read naming both lines, since the file
// cannot mean both. Generation lines replace earlier joints and members by design; the notes name those
// they move or change.
#pragma once

#include <cstddef>
#include <vector>

#include "spaceframe/exchange/s2k_import_model.h"

namespace kiv3d {

// Whether `candidate`, a joint of the line being handled, is to be added: the joint in row `earlier` (0 when
// none) has its number. At the same place it is not added (noted); at another place the read fails.
bool AddS2kJointOnce(S2kImportModel& m, std::size_t earlier, const S2kJointRow& candidate);

// The same for a member of the line being handled and the member in row `earlier` of its number.
bool AddS2kMemberOnce(S2kImportModel& m, std::size_t earlier, const S2kMemberRow& candidate);

// After a frontal joint generation of the line being handled: names each joint it replaced at another place
// (`before`: the joints before the line). The generated joints take the line's number.
void NoteS2kJointsMoved(S2kImportModel& m, const std::vector<S2kJointRow>& before);

// After a member generation of the line being handled (whose members have its line number): names each
// member it replaced by one of another number or other values, and fails the read when a member it made
// has the number of another member (`before`: the members before the line).
void CheckS2kMembersGenerated(S2kImportModel& m, const std::vector<S2kMemberRow>& before);

// After the members' ends became joint rows: names each member that joins the same two joints as an earlier
// one under another number (in either direction), with both lines. Both are kept: the model holds repeated
// members until the data clean-up removes them, and the analysis takes both, side by side.
void NoteS2kMembersAtTheSameEnds(S2kImportModel& m);

}  // namespace kiv3d
