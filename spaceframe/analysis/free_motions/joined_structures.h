#pragma once
// Where the analysis joins, or keeps apart, structures that a user may take the other way, named when a run
// fails on free joints: the parts found free may be free because of such a joining or separation.
//
// The analysis takes joints by number. A joint lying on a member (within 0.1 m of its line, at least 0.1 m
// from its ends; joint_on_member.h) becomes a node of that member, so a structure that has a joint there
// is joined to it, although the two share no member end. Two joints at the same place are two joints: no
// member joins them unless the user merges them (the data clean-up's joint merge, 0.01 m). Structures
// that share no joint and have no joint on each other's members are analysed independently, however
// their members cross in space or their extents overlap.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv3d {

// The list lines that name, for the parts of the structure holding any of `freeJoints`: each joint that
// the analysis takes onto a member of a structure no member end joins to the joint's own, and each pair of
// joints at the same place (within the joint merge distance, so never joined by an element) of which one
// is in such a part. At most `perKind` lines of each kind, then one line telling how many more. Needs the
// analysis elements (BuildAnalysisElements).
std::vector<std::string> JoinedStructureLines(const ProgramState& s, const std::vector<std::int32_t>& freeJoints,
                                              std::size_t perKind = 10);

}  // namespace kiv3d
