#include "platform/mechanics/typed_fits.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/golden_section_search.h"
#include "platform/mechanics/smallest_circle_and_strip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// Points seen across a plane's normal: per point its place along the normal (e) and on two unit vectors
// square to it (s1, s2), from their centre.
struct PointsAcross {
    std::vector<double> e, s1, s2;
};

// Half the spread of the points along the normal turned by slopes g1, g2; the middle of the spread goes to
// `middle` where asked.
double halfSpread(const PointsAcross& points, double g1, double g2, double* middle)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (std::size_t i = 0; i < points.e.size(); ++i) {
        const double v = points.e[i] - g1 * points.s1[i] - g2 * points.s2[i];
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (middle)
        *middle = (low + high) / 2;
    return (high - low) / 2;
}

// The plane across `normal` (turned by two small slopes where `turn`) that the points stand nearest: the
// middle of their spread along the normal, the slopes by nested golden sections.
FittedPlane planeAcross(const std::vector<Vector3>& points, const Vector3& normal, bool turn)
{
    FittedPlane plane;
    if (points.empty())
        return plane;
    Vector3 p, q;
    SquareTo(normal, p, q);
    Vector3 centre{};
    for (const Vector3& x : points)
        centre = Plus(centre, x);
    centre = Scaled(centre, 1.0 / double(points.size()));
    PointsAcross across;
    double largestOff = 0, extent = 0;
    for (const Vector3& x : points) {
        const Vector3 d = Minus(x, centre);
        across.e.push_back(Dot(d, normal));
        across.s1.push_back(Dot(d, p));
        across.s2.push_back(Dot(d, q));
        largestOff = std::max(largestOff, std::fabs(across.e.back()));
        extent = std::max({extent, std::fabs(across.s1.back()), std::fabs(across.s2.back())});
    }
    double g1 = 0, g2 = 0;
    if (turn && extent > 0 && largestOff > 0) {
        const std::array<double, 2> slopes =
            LeastOverTwoSlopes(4 * largestOff / extent, [&](double a, double b) { return halfSpread(across, a, b, nullptr); });
        g1 = slopes[0];
        g2 = slopes[1];
    }
    double middle = 0;
    halfSpread(across, g1, g2, &middle);
    Vector3 n = Minus(normal, Plus(Scaled(p, g1), Scaled(q, g2)));
    n = Scaled(n, 1 / Norm(n));
    plane.found = true;
    plane.normal = n;
    plane.point = Plus(centre, Scaled(normal, middle));
    for (const Vector3& x : points)
        plane.off = std::max(plane.off, std::fabs(Dot(Minus(x, plane.point), n)));
    return plane;
}

}  // namespace

FittedPlane AxisPlaneFit(const std::vector<Vector3>& points, int k) { return planeAcross(points, UnitAxis(k), false); }

FittedPlane VerticalPlaneFit(const std::vector<Vector3>& points)
{
    FittedPlane plane;
    if (points.size() < 2)
        return plane;
    const Strip strip = NarrowestStrip(PlanPlaces(points));
    plane.found = true;
    plane.normal = {-strip.direction[1], strip.direction[0], 0};
    plane.point = {strip.point[0], strip.point[1], 0};
    plane.off = strip.half;
    if (std::hypot(strip.direction[0], strip.direction[1]) == 0 || (strip.half == 0 && points.size() < 2))
        plane.found = false;
    return plane;
}

FittedPlane BestPlaneFit(const std::vector<Vector3>& points, double tolerance)
{
    if (points.size() < 3)
        return {};
    const PrincipalFit fit = PrincipalFitOf(points);
    const bool search = fit.offPlane > tolerance && fit.offPlane <= SearchedBeyond * tolerance;
    return planeAcross(points, fit.axes[2], search);
}

}  // namespace platform::mechanics
