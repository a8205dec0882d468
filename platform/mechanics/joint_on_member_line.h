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

// A member from (xa, ya) to (xb, yb), in metres, measured once for the joints asked of it.
class MemberLineReach {
public:
    MemberLineReach(double xa, double ya, double xb, double yb)
        : xa_(xa), ya_(ya), xb_(xb), yb_(yb), left_(std::min(xa, xb) - box), right_(std::max(xa, xb) + box),
          low_(std::min(ya, yb) - box), high_(std::max(ya, yb) + box), length_(std::hypot(xb - xa, yb - ya))
    {
    }

    // Whether the joint at (xn, yn) lies on the member.
    bool Holds(double xn, double yn) const
    {
        // Such a joint lies within the member's box widened by twice the tolerance: a quick test before the
        // distances, since an analysis asks it of every joint for every member.
        if (xn < left_ || xn > right_ || yn < low_ || yn > high_ || !(length_ > thresholds::ZeroLength))
            return false;
        const double offLine = std::fabs(xa_ * (yb_ - yn) + xb_ * (yn - ya_) + xn * (ya_ - yb_)) / length_;
        if (!(offLine < tolerance))
            return false;
        const double ea = std::hypot(xn - xa_, yn - ya_), eb = std::hypot(xn - xb_, yn - yb_);
        return ea > tolerance && eb > tolerance && ea + eb < length_ + tolerance;
    }

private:
    static constexpr double tolerance = thresholds::OnMemberTolerance, box = 2 * tolerance;
    double xa_, ya_, xb_, yb_, left_, right_, low_, high_, length_;
};

// Member from (xa, ya) to (xb, yb), joint at (xn, yn), in metres.
inline bool JointOnMemberLine(double xa, double ya, double xb, double yb, double xn, double yn)
{
    return MemberLineReach(xa, ya, xb, yb).Holds(xn, yn);
}

}  // namespace platform::mechanics
