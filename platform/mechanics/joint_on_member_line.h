#pragma once
// Whether a joint lies on a plane frame's member between its ends, as Kiv1's analysis splits its members into
// elements and its joint table keeps such a joint: one rule for both (joints_on_members_test). Within
// thresholds::OnMemberTolerance of the member's line, further than that from both ends, and between them
// (the two distances from the ends add up to less than the member's length and the tolerance). A member of
// no length (thresholds::ZeroLength) holds no joint.

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

// Member from (xa, ya) to (xb, yb), joint at (xn, yn), in metres.
inline bool JointOnMemberLine(double xa, double ya, double xb, double yb, double xn, double yn)
{
    constexpr double tolerance = thresholds::OnMemberTolerance;
    const double length = std::hypot(xb - xa, yb - ya);
    if (!(length > thresholds::ZeroLength))
        return false;
    // Such a joint lies within the member's box widened by twice the tolerance: a quick test before the
    // distances.
    constexpr double box = 2 * tolerance;
    if (xn < std::min(xa, xb) - box || xn > std::max(xa, xb) + box || yn < std::min(ya, yb) - box ||
        yn > std::max(ya, yb) + box)
        return false;
    const double offLine = std::fabs(xa * (yb - yn) + xb * (yn - ya) + xn * (ya - yb)) / length;
    if (!(offLine < tolerance))
        return false;
    const double ea = std::hypot(xn - xa, yn - ya), eb = std::hypot(xn - xb, yn - yb);
    return ea > tolerance && eb > tolerance && ea + eb < length + tolerance;
}

}  // namespace platform::mechanics
