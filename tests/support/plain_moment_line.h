#pragma once
// The moment line of a plain element by statics, for tests to check span moments against: length L, a uniform
// load q down, point loads (P, a) down, sagging end moments mI and mJ. Shear V(x) = VI − q·x − Σ P (the loads
// passed; with `beyond`, also those at x), moment M(x) = mI + VI·x − q·x²/2 − Σ P·(x − a), VI the shear at I
// that brings the line from mI to mJ.

#include <cmath>
#include <utility>
#include <vector>

namespace test_support {

struct PlainMomentLine {
    double L = 0, q = 0, mI = 0, mJ = 0;
    std::vector<std::pair<double, double>> points;

    double shearAtI() const
    {
        double pushed = q * L * L / 2;
        for (const auto& [p, a] : points) pushed += p * (L - a);
        return (mJ - mI + pushed) / L;
    }
    double shear(double x, bool beyond = false) const
    {
        double t = shearAtI() - q * x;
        for (const auto& [p, a] : points)
            if (a < x || (beyond && a == x)) t -= p;
        return t;
    }
    double moment(double x) const
    {
        double m = mI + shearAtI() * x - q * x * x / 2;
        for (const auto& [p, a] : points)
            if (a < x) m -= p * (x - a);
        return m;
    }
};

}  // namespace test_support
