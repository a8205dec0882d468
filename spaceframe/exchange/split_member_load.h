// A member span load split onto the analysis elements of its member.
#pragma once

#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The pieces of member load row `loadRow` on member `member`, one per
// analysis element it reaches, in element order. In a piece, Member is the
// element, A1 and A2 the start and end of the loaded stretch as fractions of
// the element's length (A2 = 0 for a point load, whose A1 is its place), Q1
// and Q2 the intensities there in the file's sense: a LoadType 0 load (per
// horizontal length) turned into load per member length, and the sign turned
// for every Direction but 1. A point load goes to the first element whose
// stretch holds its place. A member of no length, a LoadType 0 load on a
// vertical member and a load beyond the member's end give no pieces.
std::vector<MemberLoadRecord> SplitMemberLoad(const ProgramState& s, int loadRow, int member);

// What a piece stands for in the load's own measure (along the member, or in
// plan for a LoadType 0 load), worked out in double precision: where its
// stretch starts and ends from the element's start (its place, for a point
// load) and the element's length, in metres; the load's intensities there,
// as the load gives them (no sign turned, per metre of its measure).
struct MemberLoadPieceExtent {
    double start = 0, end = 0, elementLength = 0;
    double q1 = 0, q2 = 0;
};

// The same with the member's analysis elements already known (element numbers
// in element order), as the export finds them once for all loads; with
// `extents`, the extent of each piece too, in step with the pieces.
std::vector<MemberLoadRecord> SplitMemberLoad(const ProgramState& s, int loadRow, int member,
                                              const std::vector<int>& elements,
                                              std::vector<MemberLoadPieceExtent>* extents = nullptr);

}  // namespace kiv3d
