#include "platform/mechanics/typed_fits.h"

#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace platform::mechanics {

namespace {

// The least squares fit's farthest point stands at most this many times as far from it as from the line
// or plane that fits the points closest: beyond, no line or plane lies within the tolerance.
constexpr double SearchedBeyond = 3;

using Point2 = std::array<double, 2>;

struct Circle {
    Point2 centre{};
    double radius = 0;
};

bool inside(const Circle& c, const Point2& p)
{
    return std::hypot(p[0] - c.centre[0], p[1] - c.centre[1]) <= c.radius * (1 + 1e-12) + 1e-300;
}

Circle circleOf(const Point2& a, const Point2& b)
{
    const Point2 centre{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
    return {centre, std::hypot(a[0] - centre[0], a[1] - centre[1])};
}

Circle circleOf(const Point2& a, const Point2& b, const Point2& c)
{
    const double bx = b[0] - a[0], by = b[1] - a[1], cx = c[0] - a[0], cy = c[1] - a[1];
    const double d = 2 * (bx * cy - by * cx);
    if (!(std::fabs(d) > 0)) {
        // In one line: the circle over the two points farthest apart.
        Circle best = circleOf(a, b);
        for (const Circle& other : {circleOf(a, c), circleOf(b, c)})
            if (other.radius > best.radius)
                best = other;
        return best;
    }
    const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    return {{a[0] + ux, a[1] + uy}, std::hypot(ux, uy)};
}

// The smallest circle around the points (Welzl, in a fixed shuffled order so that a fit is repeatable).
Circle smallestCircle(std::vector<Point2> points)
{
    if (points.empty())
        return {};
    std::uint32_t seed = 2463534242u;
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

// The narrowest strip holding points of a plane: its centre line (a point and unit direction) and half its
// width. The narrowest strip lies along an edge of the points' convex hull.
struct Strip {
    Point2 point{}, direction{1, 0};
    double half = 0;
};

double cross(const Point2& o, const Point2& a, const Point2& b) { return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]); }

Strip narrowestStrip(std::vector<Point2> points)
{
    Strip strip;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) {
        if (!points.empty())
            strip.point = points.front();
        return strip;
    }
    std::vector<Point2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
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

// The minimum of a convex function over [-bound, bound] by golden sections.
double goldenMinimum(double bound, const std::function<double(double)>& f, double* at = nullptr)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = -bound, b = bound;
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int step = 0; step < 48; ++step) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = f(x2);
        }
    }
    if (at)
        *at = f1 <= f2 ? x1 : x2;
    return std::min(f1, f2);
}

// A unit vector square to unit vector `n`, and a second square to both.
void squareTo(const Vector3& n, Vector3& p, Vector3& q)
{
    p = Cross(n, std::fabs(n[0]) < 0.9 ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    p = Scaled(p, 1 / Norm(p));
    q = Cross(n, p);
}

// Lines of one direction for groups of points, the farthest point of each as near its line as can be:
// around the direction `along`, a turn g (two small slopes across it) moves a point whose place along the
// line is s across it by g·s, so that each group's farthest point is the radius of the smallest circle
// around its points' places across the line less g·s. That radius is convex in g, and so is the largest
// of them: two nested golden sections find the turn.
std::vector<FittedLine> linesAlong(const std::vector<std::vector<Vector3>>& groups, const Vector3& along, bool turn)
{
    Vector3 p, q;
    squareTo(along, p, q);
    struct Local {
        Vector3 centre{};
        std::vector<double> s;
        std::vector<Point2> e;
    };
    std::vector<Local> local(groups.size());
    double largestOff = 0, longest = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Local& l = local[g];
        for (const Vector3& x : groups[g])
            l.centre = Plus(l.centre, x);
        l.centre = Scaled(l.centre, 1.0 / double(std::max<std::size_t>(groups[g].size(), 1)));
        double low = 0, high = 0;
        for (const Vector3& x : groups[g]) {
            const Vector3 d = Minus(x, l.centre);
            l.s.push_back(Dot(d, along));
            l.e.push_back({Dot(d, p), Dot(d, q)});
            largestOff = std::max(largestOff, std::hypot(l.e.back()[0], l.e.back()[1]));
            low = std::min(low, l.s.back());
            high = std::max(high, l.s.back());
        }
        longest = std::max(longest, high - low);
    }
    auto radiusAt = [&](double g1, double g2, std::vector<Circle>* circles) {
        double worst = 0;
        for (const Local& l : local) {
            std::vector<Point2> moved(l.e.size());
            for (std::size_t i = 0; i < l.e.size(); ++i)
                moved[i] = {l.e[i][0] - g1 * l.s[i], l.e[i][1] - g2 * l.s[i]};
            const Circle c = smallestCircle(std::move(moved));
            worst = std::max(worst, c.radius);
            if (circles)
                circles->push_back(c);
        }
        return worst;
    };
    double g1 = 0, g2 = 0;
    if (turn && longest > 0 && largestOff > 0) {
        const double bound = 4 * largestOff / longest;
        goldenMinimum(
            bound, [&](double a) { return goldenMinimum(bound, [&](double b) { return radiusAt(a, b, nullptr); }); }, &g1);
        goldenMinimum(bound, [&](double b) { return radiusAt(g1, b, nullptr); }, &g2);
        // Kept only where it does better than the direction given.
        if (!(radiusAt(g1, g2, nullptr) < radiusAt(0, 0, nullptr)))
            g1 = g2 = 0;
    }
    std::vector<Circle> circles;
    radiusAt(g1, g2, &circles);
    Vector3 direction = Plus(along, Plus(Scaled(p, g1), Scaled(q, g2)));
    direction = Scaled(direction, 1 / Norm(direction));
    std::vector<FittedLine> lines;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        FittedLine line;
        line.found = true;
        line.direction = direction;
        line.point = Plus(local[g].centre, Plus(Scaled(p, circles[g].centre[0]), Scaled(q, circles[g].centre[1])));
        for (const Vector3& x : groups[g]) {
            const Vector3 d = Minus(x, line.point);
            line.off = std::max(line.off, Norm(Minus(d, Scaled(direction, Dot(d, direction)))));
        }
        lines.push_back(line);
    }
    return lines;
}

// The plane across `normal` (turned by two small slopes where `turn`) that the points stand nearest: the
// middle of their spread along the normal, the slopes by nested golden sections.
FittedPlane planeAcross(const std::vector<Vector3>& points, const Vector3& normal, bool turn)
{
    FittedPlane plane;
    if (points.empty())
        return plane;
    Vector3 p, q;
    squareTo(normal, p, q);
    Vector3 centre{};
    for (const Vector3& x : points)
        centre = Plus(centre, x);
    centre = Scaled(centre, 1.0 / double(points.size()));
    std::vector<double> e, s1, s2;
    double largestOff = 0, extent = 0;
    for (const Vector3& x : points) {
        const Vector3 d = Minus(x, centre);
        e.push_back(Dot(d, normal));
        s1.push_back(Dot(d, p));
        s2.push_back(Dot(d, q));
        largestOff = std::max(largestOff, std::fabs(e.back()));
        extent = std::max({extent, std::fabs(s1.back()), std::fabs(s2.back())});
    }
    auto spreadAt = [&](double g1, double g2, double* middle) {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (std::size_t i = 0; i < e.size(); ++i) {
            const double v = e[i] - g1 * s1[i] - g2 * s2[i];
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (middle)
            *middle = (low + high) / 2;
        return (high - low) / 2;
    };
    double g1 = 0, g2 = 0;
    if (turn && extent > 0 && largestOff > 0) {
        const double bound = 4 * largestOff / extent;
        goldenMinimum(
            bound, [&](double a) { return goldenMinimum(bound, [&](double b) { return spreadAt(a, b, nullptr); }); }, &g1);
        goldenMinimum(bound, [&](double b) { return spreadAt(g1, b, nullptr); }, &g2);
        if (!(spreadAt(g1, g2, nullptr) < spreadAt(0, 0, nullptr)))
            g1 = g2 = 0;
    }
    double middle = 0;
    spreadAt(g1, g2, &middle);
    Vector3 n = Minus(normal, Plus(Scaled(p, g1), Scaled(q, g2)));
    n = Scaled(n, 1 / Norm(n));
    plane.found = true;
    plane.normal = n;
    plane.point = Plus(centre, Scaled(normal, middle));
    for (const Vector3& x : points)
        plane.off = std::max(plane.off, std::fabs(Dot(Minus(x, plane.point), n)));
    return plane;
}

Vector3 axis(int k)
{
    Vector3 a{};
    a[static_cast<std::size_t>(k)] = 1;
    return a;
}

bool flatInZ(const std::vector<Vector3>& points)
{
    return std::all_of(points.begin(), points.end(), [&](const Vector3& x) { return x[2] == points.front()[2]; });
}

std::vector<Point2> planPlaces(const std::vector<Vector3>& points)
{
    std::vector<Point2> plan;
    for (const Vector3& x : points)
        plan.push_back({x[0], x[1]});
    return plan;
}

}  // namespace

FittedLine AxisLineFit(const std::vector<Vector3>& points, int k) { return points.empty() ? FittedLine{} : linesAlong({points}, axis(k), false).front(); }

FittedLine SharedAxisLine(const std::vector<Vector3>& points, int k)
{
    FittedLine line;
    const std::size_t a = static_cast<std::size_t>((k + 1) % 3), b = static_cast<std::size_t>((k + 2) % 3);
    // The place across the axis more than half share is the middle one in order, if any is.
    std::vector<Point2> across;
    for (const Vector3& p : points)
        across.push_back({p[a], p[b]});
    if (across.empty())
        return line;
    std::sort(across.begin(), across.end());
    const Point2 middle = across[across.size() / 2];
    const auto [first, last] = std::equal_range(across.begin(), across.end(), middle);
    if (2 * static_cast<std::size_t>(last - first) <= across.size())
        return line;
    line.found = true;
    line.point[a] = middle[0];
    line.point[b] = middle[1];
    line.direction = axis(k);
    for (const Vector3& p : points)
        line.off = std::max(line.off, std::hypot(p[a] - middle[0], p[b] - middle[1]));
    return line;
}

FittedLine LevelLineFit(const std::vector<Vector3>& points)
{
    FittedLine line;
    if (points.size() < 2)
        return line;
    const Strip strip = narrowestStrip(planPlaces(points));
    double low = points.front()[2], high = low;
    for (const Vector3& x : points) {
        low = std::min(low, x[2]);
        high = std::max(high, x[2]);
    }
    line.found = true;
    line.point = {strip.point[0], strip.point[1], (low + high) / 2};
    line.direction = {strip.direction[0], strip.direction[1], 0};
    for (const Vector3& x : points) {
        const Vector3 d = Minus(x, line.point);
        line.off = std::max(line.off, Norm(Minus(d, Scaled(line.direction, Dot(d, line.direction)))));
    }
    return line;
}

FittedLine BestLineFit(const std::vector<Vector3>& points, double tolerance)
{
    if (points.size() < 2)
        return {};
    if (flatInZ(points))
        return LevelLineFit(points);  // in a level plane (a plane frame) the narrowest strip is exact
    // The least squares line where it lies within the tolerance already, or so far off that no line does.
    const PrincipalFit fit = PrincipalFitOf(points);
    const bool search = fit.offLine > tolerance && fit.offLine <= SearchedBeyond * tolerance;
    return linesAlong({points}, fit.axes[0], search).front();
}

std::vector<FittedLine> ParallelLinesFit(const std::vector<std::vector<Vector3>>& groups)
{
    // The direction the groups' own spreads share, as a start.
    std::vector<double> spread(9, 0.0);
    for (const std::vector<Vector3>& group : groups) {
        const PrincipalFit fit = PrincipalFitOf(group);
        for (const Vector3& x : group) {
            const Vector3 d = Minus(x, fit.centre);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    spread[static_cast<std::size_t>(i * 3 + j)] += d[static_cast<std::size_t>(i)] * d[static_cast<std::size_t>(j)];
        }
    }
    std::vector<Vector3> all;
    for (const std::vector<Vector3>& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    if (all.size() < 2)
        return {};
    std::vector<double> values, vectors;
    SymmetricEigen(spread, 3, values, vectors);
    const Vector3 along{vectors[2], vectors[5], vectors[8]};
    return linesAlong(groups, along, true);
}

FittedPlane AxisPlaneFit(const std::vector<Vector3>& points, int k) { return planeAcross(points, axis(k), false); }

FittedPlane VerticalPlaneFit(const std::vector<Vector3>& points)
{
    FittedPlane plane;
    if (points.size() < 2)
        return plane;
    const Strip strip = narrowestStrip(planPlaces(points));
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

std::vector<Vector3> OntoLine(const std::vector<Vector3>& points, const FittedLine& line)
{
    std::vector<Vector3> laid;
    for (const Vector3& x : points)
        laid.push_back(Plus(line.point, Scaled(line.direction, Dot(Minus(x, line.point), line.direction))));
    for (int k = 0; k < 3; ++k)
        if (std::all_of(points.begin(), points.end(), [&](const Vector3& x) { return x[static_cast<std::size_t>(k)] == points.front()[static_cast<std::size_t>(k)]; }))
            for (Vector3& x : laid)
                x[static_cast<std::size_t>(k)] = points.front()[static_cast<std::size_t>(k)];
    return laid;
}

std::vector<Vector3> OntoPlane(const std::vector<Vector3>& points, const FittedPlane& plane)
{
    std::vector<Vector3> laid;
    for (const Vector3& x : points) {
        Vector3 y = Minus(x, Scaled(plane.normal, Dot(Minus(x, plane.point), plane.normal)));
        if (plane.normal[2] == 0)
            y[2] = x[2];  // a vertical plane keeps the heights exactly
        laid.push_back(y);
    }
    for (int k = 0; k < 3; ++k)
        if (std::all_of(points.begin(), points.end(), [&](const Vector3& x) { return x[static_cast<std::size_t>(k)] == points.front()[static_cast<std::size_t>(k)]; }))
            for (Vector3& x : laid)
                x[static_cast<std::size_t>(k)] = points.front()[static_cast<std::size_t>(k)];
    return laid;
}

}  // namespace platform::mechanics
