#pragma once
// Whether a member load lies on its member. A member load runs from A1 over A2 along its member (A2 = 0:
// a point load at A1), measured from the member's joint I along the member, or in plan for a load given
// per metre of plan; a length reaching past the member's end is cut there.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// Places closer than this to a joint of the member count as on the joint (m): the model's coordinates and
// load places are single-precision numbers, and an element's length is rounded to 0.00001 m, so a load
// typed at a joint's place lands a few millionths of a metre off it.
inline constexpr double MemberLoadPlaceTolerance = 1e-4;

// Whether the load reaches a member of `memberLength` (in the load's measure) at all: a point load placed
// from the member's start to its end, each within the tolerance; a distributed load with a positive extent
// of which some part lies on the member. A load that starts beyond the member's end, or a point load at a
// negative place, does not reach it; nor does a non-finite place.
bool MemberLoadReachesMember(double A1, double A2, double memberLength);

// The length of a member in the measure of a load of this type: in plan for a load per metre of plan
// (LoadType 0), along the member otherwise; from its joints' coordinates.
double MemberLengthForLoad(const ProgramState& s, const MemberRecord& member, int loadType);

// Whether a member running dx, dy, dz from its joint I to its joint J counts as vertical: its Z direction
// cosine rounds to +1 or -1 at five decimals. Such a member has no plan length for a load per metre of plan
// (LoadType 0) to act along, and the analysis leaves those loads out.
bool IsVerticalMember(double dx, double dy, double dz);

// The rows of MemberLoadTable (1..MemberLoadCount) whose load does not reach its member, so that the
// analysis leaves them out: on a member of the model with both end joints, carrying a value. Loads per
// metre of plan on vertical members are not among them (see MemberLoadsWithoutPlanLength).
std::vector<std::int32_t> MemberLoadsOutsideTheirMembers(const ProgramState& s);

// The rows of MemberLoadTable whose load is given per metre of plan (LoadType 0) on a vertical member,
// wherever it stands along the member, so that the analysis leaves them out: on a member of the model
// with both end joints, carrying a value.
std::vector<std::int32_t> MemberLoadsWithoutPlanLength(const ProgramState& s);

}  // namespace kiv3d
