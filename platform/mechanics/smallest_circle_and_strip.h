#pragma once
// Points of a plane held as tightly as can be: the smallest circle around them and the narrowest strip
// holding them. The line and plane fits judge joints by their farthest one, which these give exactly.

#include "platform/mechanics/vector3.h"

#include <array>
#include <vector>

namespace platform::mechanics {

using Point2 = std::array<double, 2>;

struct Circle {
    Point2 centre{};
    double radius = 0;
};

// The smallest circle around the points (Welzl, in a fixed shuffled order so that a fit is repeatable).
Circle SmallestCircle(std::vector<Point2> points);

// The narrowest strip holding points of a plane: its centre line (a point and unit direction) and half its
// width. The narrowest strip lies along an edge of the points' convex hull.
struct Strip {
    Point2 point{}, direction{1, 0};
    double half = 0;
};

Strip NarrowestStrip(std::vector<Point2> points);

// The points' places in plan (x, y).
std::vector<Point2> PlanPlaces(const std::vector<Vector3>& points);

}  // namespace platform::mechanics
