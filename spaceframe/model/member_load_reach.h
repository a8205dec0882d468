#pragma once
// Whether a member load lies on its member. A member load runs from A1 over A2 along its member (A2 = 0:
// a point load at A1), measured from the member's joint I along the member, or in plan for a load given
// per metre of plan; a length reaching past the member's end is cut there.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// A loaded length of this or more stands for "to the member's end": the L of the member-load editor, stored as
// 1000, and of a load read from a plane-frame or S2K file over the whole member.
inline constexpr double ToTheMemberEnd = 1000;

// Whether the load reaches a member of `memberLength` (in the load's measure): a point load placed from the
// member's start to its end, or within `tolerance` beyond either (where it stands at that end:
// platform/mechanics/member_load_place.h, Kiv1's rule too); a distributed load with a positive extent of which
// some part lies on the member, starting no further than `tolerance` before the member's start (its place is
// typed as a point load's is; within the tolerance it acts from the start). A load that starts beyond the
// member's end, or further before its start, does not reach it; nor does a non-finite place.
bool MemberLoadReachesMember(double A1, double A2, double memberLength, double tolerance);

// Whether a distributed load that reaches its member (MemberLoadReachesMember) is typed to end further than
// `tolerance` past the member's end: the analysis cuts it at the end, as a loaded length reaching past the end
// has always been cut, and names what it left out; a length of ToTheMemberEnd or more asks for that cut.
bool MemberLoadCutAtMemberEnd(double A1, double A2, double memberLength, double tolerance);

// The reach beyond a member's ends within which a load's place is that end: the millimetre places are typed
// to, and the single precision of the member's end joints (LoadPlaceTolerance).
double MemberLoadTolerance(const ProgramState& s, const MemberRecord& member);

// The length of a member in the measure of a load of this type: in plan for a load per metre of plan
// (LoadType 0), along the member otherwise; from its joints' coordinates.
double MemberLengthForLoad(const ProgramState& s, const MemberRecord& member, int loadType);

// Whether a member running dx, dy, dz from its joint I to its joint J counts as vertical for its axes: its Z
// direction cosine rounds to +1 or -1 at five decimals (within 31.6 mm per 10 m of plumb).
bool IsVerticalMember(double dx, double dy, double dz);

// Whether a member has no plan length for a load per metre of plan (LoadType 0) to act along: its ends stand
// within the load-place tolerance of one vertical (WithoutPlanLength, Kiv1's rule too), some 1 mm. A member
// further off plumb carries such a load by its plan length, whatever its axes.
bool MemberWithoutPlanLength(const ProgramState& s, const MemberRecord& member);

// The rows of MemberLoadTable (1..MemberLoadCount) whose load does not reach its member: on a member of the
// model with both end joints, carrying a value. The analysis refuses them. Loads per metre of plan on members
// without plan length are not among them.
std::vector<std::int32_t> MemberLoadsOutsideTheirMembers(const ProgramState& s);

// The rows whose point load is placed per metre of plan (LoadType 0) on a member without plan length: it has
// no place to stand on it, and the analysis refuses it (as Kiv1 refuses a point load over the horizontal
// projection of a vertical member).
std::vector<std::int32_t> MemberPointLoadsWithoutPlanPlace(const ProgramState& s);

// The rows whose distributed load is given per metre of plan on a member without plan length, wherever it
// stands along the member: it carries nothing there, and the analysis leaves it out with a note.
std::vector<std::int32_t> MemberLoadsWithoutPlanLength(const ProgramState& s);

// The rows whose distributed load is typed to end past its member's end (MemberLoadCutAtMemberEnd): the
// analysis runs it cut at the end, with a note.
std::vector<std::int32_t> MemberLoadsCutAtTheirMemberEnd(const ProgramState& s);

}  // namespace kiv3d
