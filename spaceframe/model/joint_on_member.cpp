#include "spaceframe/model/joint_on_member.h"

#include <cmath>

namespace kiv3d {

bool JointLiesOnMember(const JointRecord& I, const JointRecord& J, const JointRecord& P)
{
    const double dx = double(J.X) - I.X, dy = double(J.Y) - I.Y, dz = double(J.Z) - I.Z;
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Test 1, in the vertical plane of the member's main plan direction.
    {
        const bool alongX = std::fabs(dy) < std::fabs(dx);
        const double xI = alongX ? I.X : I.Y, xJ = alongX ? J.X : J.Y, xP = alongX ? P.X : P.Y;
        const double Lp = std::sqrt((xJ - xI) * (xJ - xI) + dz * dz);
        const double e = std::fabs((double(I.Z) - J.Z) * xP + (double(J.Z) - P.Z) * xI + (double(P.Z) - I.Z) * xJ) / Lp;
        const double d1 = std::sqrt((xI - xP) * (xI - xP) + (double(I.Z) - P.Z) * (double(I.Z) - P.Z));
        const double d2 = std::sqrt((xP - xJ) * (xP - xJ) + (double(P.Z) - J.Z) * (double(P.Z) - J.Z));
        if (!(d1 + d2 <= Lp + kOnMemberTolerance && d1 >= kOnMemberTolerance && d2 >= kOnMemberTolerance &&
              e <= kOnMemberTolerance))
            return false;
    }
    // Test 2, in plan; for a steep member (rising more than its plan length) in space, and within the
    // tolerance of its line: in plan such a member may be too short to hold a joint 0.1 from its ends.
    const double Lxy = std::sqrt(dx * dx + dy * dy);
    if (Lxy > 0 && std::fabs(dz) <= Lxy) {
        const double e = std::fabs((double(I.Y) - J.Y) * P.X + (double(J.Y) - P.Y) * I.X + (double(P.Y) - I.Y) * J.X) / Lxy;
        const double d1 = std::hypot(double(I.X) - P.X, double(I.Y) - P.Y);
        const double d2 = std::hypot(double(P.X) - J.X, double(P.Y) - J.Y);
        return d1 + d2 <= Lxy + kOnMemberTolerance && d1 >= kOnMemberTolerance && d2 >= kOnMemberTolerance &&
               e <= kOnMemberTolerance;
    }
    const double d1 = std::sqrt((double(P.X) - I.X) * (double(P.X) - I.X) + (double(P.Y) - I.Y) * (double(P.Y) - I.Y) +
                                (double(P.Z) - I.Z) * (double(P.Z) - I.Z));
    const double d2 = std::sqrt((double(P.X) - J.X) * (double(P.X) - J.X) + (double(P.Y) - J.Y) * (double(P.Y) - J.Y) +
                                (double(P.Z) - J.Z) * (double(P.Z) - J.Z));
    double offLine = std::hypot(double(P.X) - I.X, double(P.Y) - I.Y);
    if (Lxy > 0) {
        // Distance from the member's line: |IP × IJ| / L.
        const double px = double(P.X) - I.X, py = double(P.Y) - I.Y, pz = double(P.Z) - I.Z;
        const double cx = py * dz - pz * dy, cy = pz * dx - px * dz, cz = px * dy - py * dx;
        offLine = std::sqrt(cx * cx + cy * cy + cz * cz) / L;
    }
    return d1 > kOnMemberTolerance && d2 > kOnMemberTolerance && d1 + d2 < L + kOnMemberTolerance &&
           offLine <= kOnMemberTolerance;
}

}  // namespace kiv3d
