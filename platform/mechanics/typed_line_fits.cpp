#include "platform/mechanics/typed_fits.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/golden_section_search.h"
#include "platform/mechanics/smallest_circle_and_strip.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// A group of points seen along a line's direction: their centre, and per point its place along the line
// from the centre and across it (on two unit vectors square to the direction).
struct GroupAlong {
    Vector3 centre{};
    std::vector<double> s;
    std::vector<Point2> e;
};

// The radius of the largest of the smallest circles around each group's points across the line, the line
// turned by slopes g1, g2 (a point's place across moves by g·s); the circles go to `circles` where asked.
double largestRadius(const std::vector<GroupAlong>& groups, double g1, double g2, std::vector<Circle>* circles)
{
    double worst = 0;
    for (const GroupAlong& l : groups) {
        std::vector<Point2> moved(l.e.size());
        for (std::size_t i = 0; i < l.e.size(); ++i)
            moved[i] = {l.e[i][0] - g1 * l.s[i], l.e[i][1] - g2 * l.s[i]};
        const Circle c = SmallestCircle(std::move(moved));
        worst = std::max(worst, c.radius);
        if (circles)
            circles->push_back(c);
    }
    return worst;
}

// Lines of one direction for groups of points, the farthest point of each as near its line as can be:
// around the direction `along`, a turn g (two small slopes across it) moves a point whose place along the
// line is s across it by g·s, so that each group's farthest point is the radius of the smallest circle
// around its points' places across the line less g·s. That radius is convex in g, and so is the largest
// of them: two nested golden sections find the turn.
std::vector<FittedLine> linesAlong(const std::vector<std::vector<Vector3>>& groups, const Vector3& along, bool turn)
{
    Vector3 p, q;
    SquareTo(along, p, q);
    std::vector<GroupAlong> local(groups.size());
    double largestOff = 0, longest = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        GroupAlong& l = local[g];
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
    double g1 = 0, g2 = 0;
    if (turn && longest > 0 && largestOff > 0) {
        const std::array<double, 2> slopes =
            LeastOverTwoSlopes(4 * largestOff / longest, [&](double a, double b) { return largestRadius(local, a, b, nullptr); });
        g1 = slopes[0];
        g2 = slopes[1];
    }
    std::vector<Circle> circles;
    largestRadius(local, g1, g2, &circles);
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

bool flatInZ(const std::vector<Vector3>& points)
{
    return std::all_of(points.begin(), points.end(), [&](const Vector3& x) { return x[2] == points.front()[2]; });
}

}  // namespace

FittedLine AxisLineFit(const std::vector<Vector3>& points, int k) { return points.empty() ? FittedLine{} : linesAlong({points}, UnitAxis(k), false).front(); }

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
    line.direction = UnitAxis(k);
    for (const Vector3& p : points)
        line.off = std::max(line.off, std::hypot(p[a] - middle[0], p[b] - middle[1]));
    return line;
}

FittedLine LevelLineFit(const std::vector<Vector3>& points)
{
    FittedLine line;
    if (points.size() < 2)
        return line;
    const Strip strip = NarrowestStrip(PlanPlaces(points));
    // The height more than half of the points share, if any does: the middle one in order.
    std::vector<double> heights;
    for (const Vector3& x : points)
        heights.push_back(x[2]);
    std::sort(heights.begin(), heights.end());
    const double middle = heights[heights.size() / 2];
    const auto [first, last] = std::equal_range(heights.begin(), heights.end(), middle);
    const bool shared = 2 * static_cast<std::size_t>(last - first) > heights.size();
    line.found = true;
    line.point = {strip.point[0], strip.point[1], shared ? middle : (heights.front() + heights.back()) / 2};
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

}  // namespace platform::mechanics
