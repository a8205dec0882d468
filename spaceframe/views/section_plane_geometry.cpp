/*
 * Plan and section-plane arithmetic on the two ends held in SectionPlane rows 1 and 2, whose
 * columns 1 to 3 are used as X, Y and Z. The file also holds the plain point-to-segment tests used
 * for picking.
 */
#include "spaceframe/views/section_plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

double PlanLevelAt(const ProgramState& s, double x, double y)
{
    const auto& p = s.SectionPlane;
    const double z1 = p[1][3], z2 = p[2][3];
    const double spanX = p[2][1] - p[1][1], spanY = p[2][2] - p[1][2];
    double t = x, a = p[1][1], span = spanX;
    // Example: ends at (0,0) and (3,5) give spanY 5 ≥ spanX 3, so the level is interpolated by y.
    // At y = 2.5 it lies midway between the two end heights.
    if (std::fabs(spanY) >= std::fabs(spanX)) t = y, a = p[1][2], span = spanY;
    // Both ends on one plan point give no direction to interpolate along: the level of the first end.
    if (span == 0) return z1;
    return z1 + (z2 - z1) * (t - a) / span;
}

double SectionCrossCoordinate(const ProgramState& s, double h)
{
    const auto& p = s.SectionPlane;
    const double x1 = p[1][1], y1 = p[1][2], x2 = p[2][1], y2 = p[2][2];
    // Along X, the along coordinate is x and y follows by linear interpolation. Ends with equal
    // coordinates in that direction fall through to 0.
    if (s.SectionOrientation[0] == 1.0f && x2 != x1) return y1 + (h - x1) * (y2 - y1) / (x2 - x1);
    if (s.SectionOrientation[0] == 2.0f && y2 != y1) return x1 + (h - y1) * (x2 - x1) / (y2 - y1);
    return 0;
}

FootOfPerpendicular PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py)
{
    const double dx = x2 - x1, dy = y2 - y1;
    FootOfPerpendicular f;
    if (dx == 0) {
        f.X = x2, f.Y = py;
    } else if (dy == 0) {
        f.X = px, f.Y = y2;
    } else {
        // t is the projection parameter of p on the line: 0 at the first end, 1 at the second, and
        // outside 0..1 beyond them.
        const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
        f.X = x1 + t * dx, f.Y = y1 + t * dy;
    }
    f.Distance = std::hypot(px - f.X, py - f.Y);
    return f;
}

HeightBand PlanLevelBand(const ProgramState& s)
{
    const double z1 = s.SectionPlane[1][3], z2 = s.SectionPlane[2][3];
    // SectionBand[1] is added below the lower end and SectionBand[2] above the higher one.
    return {std::min(z1, z2) + s.SectionBand[1], std::max(z1, z2) + s.SectionBand[2]};
}

int SegmentHitTest(double x1, double y1, double x2, double y2, double px, double py, double tolerance)
{
    double d = 0;
    if (x1 == x2) {
        if ((py < y1 && py < y2) || (py > y1 && py > y2)) return 10;
        d = std::fabs(px - x1);
    } else if (y1 == y2) {
        if ((px < x1 && px < x2) || (px > x1 && px > x2)) return 10;
        d = std::fabs(py - y1);
    } else {
        const double length = std::hypot(x2 - x1, y2 - y1);
        // A point farther than the segment's length from either end lies outside the lens, so it
        // misses before any distance is worked out.
        if (std::hypot(px - x1, py - y1) > length || std::hypot(px - x2, py - y2) > length) return 10;
        // Twice the area of the triangle (p, end 1, end 2) over the base length gives the
        // perpendicular distance to the line.
        d = std::fabs(px * (y1 - y2) + x1 * (y2 - py) + x2 * (py - y1)) / length;
    }
    return d > tolerance ? 10 : 0;
}

}  // namespace kiv3d
