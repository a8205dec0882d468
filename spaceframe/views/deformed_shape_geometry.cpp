#include "spaceframe/views/deformed_shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiv3d {

InPlaneDisplacement InPlaneOf(const JointDisplacementRecord& d, bool sectionAlongX)
{
    if (sectionAlongX) return {d[1], d[3], -d[5]};
    return {d[2], d[3], d[4]};
}

std::array<CurvePoint, 4> DeformedCurve(double xI, double yI, double xJ, double yJ, const InPlaneDisplacement& dI,
                                        const InPlaneDisplacement& dJ, double factor, double scale)
{
    const double m = factor * scale;
    const double xi = xI + m * dI.U, yi = yI - m * dI.V;
    const double xj = xJ + m * dJ.U, yj = yJ - m * dJ.V;
    const double dx = xj - xi, dy = yj - yi;
    const double length = std::hypot(dx, dy);

    // Chord angles counter-clockwise with screen up positive: undeformed and drawn.
    const double before = std::atan2(-(yJ - yI), xJ - xI);
    double turn = std::atan2(-dy, dx) - before;
    if (length == 0 || (xJ == xI && yJ == yI)) turn = 0;
    turn = std::remainder(turn, 2 * std::numbers::pi);
    // End tangents against the drawn chord, kept short of a right angle.
    const auto relative = [&](double r) { return std::clamp(factor * r - turn, -1.2, 1.2); };
    const double kI = length / 4 * std::tan(relative(dI.R));
    const double kJ = length / 4 * std::tan(relative(dJ.R));
    // Unit normal to the left of I'->J' as seen on the screen.
    const double nx = length > 0 ? dy / length : 0, ny = length > 0 ? -dx / length : 0;

    std::array<CurvePoint, 4> p{{{xi, yi},
                                 {xi + dx / 4 + kI * nx, yi + dy / 4 + kI * ny},
                                 {xj - dx / 4 - kJ * nx, yj - dy / 4 - kJ * ny},
                                 {xj, yj}}};
    for (CurvePoint& q : p) q = {std::nearbyint(q.X), std::nearbyint(q.Y)};
    return p;
}

}  // namespace kiv3d
