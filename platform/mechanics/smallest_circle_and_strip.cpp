/*
 * Finds the smallest circle around plane points by the incremental randomized method, and the
 * narrowest strip holding them by trying each convex-hull edge as one side. PlanPlaces drops z so
 * that 3-D joints can feed both. The circle shuffles its copy of the points with a fixed-seed
 * xorshift generator, so the same input always gives the same circle. The strip sorts and
 * deduplicates first, because the hull construction needs sorted, distinct points.
 */
#include "platform/mechanics/smallest_circle_and_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::mechanics {

namespace {

bool inside(const Circle& c, const Point2& p)
{
    // The relative slack lets points computed onto the boundary with rounding count as inside. The
    // tiny absolute term lets a zero-radius circle contain a point equal to its centre.
    return std::hypot(p[0] - c.centre[0], p[1] - c.centre[1]) <= c.radius * (1 + 1e-12) + 1e-300;
}

// This is the circle with a and b as its diameter.
Circle circleOf(const Point2& a, const Point2& b)
{
    const Point2 centre{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
    return {centre, std::hypot(a[0] - centre[0], a[1] - centre[1])};
}

Circle circleOf(const Point2& a, const Point2& b, const Point2& c)
{
    const double bx = b[0] - a[0], by = b[1] - a[1], cx = c[0] - a[0], cy = c[1] - a[1];
    // d is twice the cross product of ab and ac. It is zero when the three points are collinear or
    // two of them coincide.
    const double d = 2 * (bx * cy - by * cx);
    if (!(std::fabs(d) > 0)) {
        // In one line: the circle over the two points farthest apart.
        Circle best = circleOf(a, b);
        for (const Circle& other : {circleOf(a, c), circleOf(b, c)})
            if (other.radius > best.radius)
                best = other;
        return best;
    }
    // ux and uy are the circumcentre's offset from a, and the radius is that offset's length.
    // Example: a=(0,0), b=(2,0), c=(0,2) gives d=8, ux=8/8=1, uy=8/8=1, so the centre is (1,1) and
    // the radius √2.
    const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    return {{a[0] + ux, a[1] + uy}, std::hypot(ux, uy)};
}

double cross(const Point2& o, const Point2& a, const Point2& b) { return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]); }

// The convex hull of sorted, distinct points (at least two), counter-clockwise (Andrew's monotone chain).
std::vector<Point2> convexHull(const std::vector<Point2>& points)
{
    // Two slots per point are enough for the lower chain followed by the upper chain. Popping on
    // cross ≤ 0 drops collinear points, so a line of points ends with a hull of two.
    std::vector<Point2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The bound lower = k+1 keeps the upper chain from popping points that belong to the finished
    // lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The last point pushed repeats the first point, so it is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

Circle SmallestCircle(std::vector<Point2> points)
{
    if (points.empty())
        return {};
    std::uint32_t seed = 2463534242u;
    // This is a Fisher–Yates shuffle driven by xorshift steps.
    for (std::size_t i = points.size(); i > 1; --i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        std::swap(points[i - 1], points[seed % i]);
    }
    Circle c{points[0], 0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (inside(c, points[i]))
            continue;
        // A point outside the current circle must lie on the boundary of the smallest circle of
        // the points so far. The circle is therefore rebuilt through it, and then through a second
        // and a third point in the same way.
        c = {points[i], 0};
        for (std::size_t j = 0; j < i; ++j) {
            if (inside(c, points[j]))
                continue;
            c = circleOf(points[i], points[j]);
            for (std::size_t k = 0; k < j; ++k)
                if (!inside(c, points[k]))
                    c = circleOf(points[i], points[j], points[k]);
        }
    }
    return c;
}

Strip NarrowestStrip(std::vector<Point2> points)
{
    Strip strip;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) {
        if (!points.empty())
            strip.point = points.front();
        return strip;
    }
    const std::vector<Point2> hull = convexHull(points);
    if (hull.size() < 3) {
        // All in one line.
        const Point2& a = points.front();
        const Point2& b = points.back();
        const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
        strip.point = a;
        strip.direction = {(b[0] - a[0]) / length, (b[1] - a[1]) / length};
        return strip;
    }
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t e = 0; e < hull.size(); ++e) {
        const Point2& a = hull[e];
        const Point2& b = hull[(e + 1) % hull.size()];
        const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
        if (!(length > 0))
            continue;
        double width = 0;
        for (const Point2& p : hull)
            width = std::max(width, std::fabs(cross(a, b, p)) / length);
        if (width < best) {
            best = width;
            const Point2 u{(b[0] - a[0]) / length, (b[1] - a[1]) / length};
            // The centre line: half the width from the edge, towards the hull.
            const Point2 normal{-u[1], u[0]};
            // Every hull point lies on one side of a hull edge. The sign of the summed cross
            // products picks that side, so the centre line is moved inward.
            double side = 0;
            for (const Point2& p : hull)
                side += cross(a, b, p);
            const double towards = side >= 0 ? 1 : -1;
            strip.point = {a[0] + normal[0] * towards * width / 2, a[1] + normal[1] * towards * width / 2};
            strip.direction = u;
            strip.half = width / 2;
        }
    }
    return strip;
}

std::vector<Point2> PlanPlaces(const std::vector<Vector3>& points)
{
    std::vector<Point2> plan;
    for (const Vector3& x : points)
        plan.push_back({x[0], x[1]});
    return plan;
}

}  // namespace platform::mechanics
