#pragma once
// The minimum of a convex function by golden sections: the line and plane fits turn their direction by
// the two small slopes that bring the farthest point nearest.

#include <array>
#include <functional>

namespace platform::mechanics {

// The minimum of a convex function over [-bound, bound] by golden sections; where it lies goes to `at`.
double GoldenMinimum(double bound, const std::function<double(double)>& f, double* at = nullptr);

// The slopes (g1, g2), each within [-bound, bound], at which the convex function f(g1, g2) is least, by
// nested golden sections; (0, 0) where they do no better than no slope.
std::array<double, 2> LeastOverTwoSlopes(double bound, const std::function<double(double, double)>& f);

}  // namespace platform::mechanics
