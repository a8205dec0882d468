#pragma once
// Where a load typed along a member stands: one rule for both programs (member_load_place_test,
// loads_past_a_member_end_test).
//
// A load's place is typed along its member as a joint's coordinates are typed: to the millimetre
// (thresholds::TypedLength). The member's own length comes from its joints' coordinates, which single
// precision stores to within 2⁻²⁴ of their distance from the origin each (thresholds::SingleUnit). So a
// place within the millimetre and that rounding of the member's two ends beyond an end is the end: the
// user typed the end (a cantilever's tip load typed at 2.0005 m on a member of 2 m acts at its tip, in both
// programs). A place further out is no place on the member: the run is refused naming the load, never run
// as if the load were left out or as if the member were longer.
//
// The same reach decides whether a member has a plan length for a load given per metre of plan (Kiv3D) or
// over the horizontal projection (Kiv1): a member whose two ends stand within it of one vertical has none,
// and a point load placed by its distance in plan has nowhere to stand on it.

#include "platform/mechanics/analysis_thresholds.h"

#include <cmath>

namespace platform::mechanics {

// The reach beyond an end of a member within which a typed place is that end (m): the millimetre places are
// typed to, and the rounding single precision gives the places of the member's two ends, `reach` (m) being
// the farther of their distances from the origin.
inline double LoadPlaceTolerance(double reach)
{
    return thresholds::TypedLength + 2 * thresholds::SingleUnit * std::fabs(reach);
}

// Whether a place `at` (m from the member's start, in the load's measure) lies beyond a member `length`
// long by more than `tolerance`: before its start or past its end. Not a number is beyond.
inline bool PlaceBeyondMember(double at, double length, double tolerance)
{
    return !(at >= -tolerance && at <= length + tolerance);
}

// The place on the member: a place within the tolerance beyond an end is that end.
inline double PlaceOnMember(double at, double length) { return std::fmin(std::fmax(at, 0.0), length); }

// Whether a member whose ends stand `planLength` (m) apart in plan has no plan length: within the tolerance
// of a vertical member.
inline bool WithoutPlanLength(double planLength, double tolerance) { return !(planLength > tolerance); }

}  // namespace platform::mechanics
