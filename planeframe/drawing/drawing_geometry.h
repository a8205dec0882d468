#pragma once
// Small geometry of the plane-frame drawings: vector directions in 0..2π, polar offsets, the floor
// of canvas positions and rounding halves to even.

#include <cmath>

namespace kiv1 {

inline constexpr double DrawingPi = 3.14159265358979323846;
// The quarter turn the drawings offset section lines and diagrams by (not exactly π/2).
inline constexpr double QuarterTurn = 1.57;

// Direction of the vector from (x1, y1) to (x2, y2) in radians, 0 <= angle < 2π (0 for a zero vector).
// Note the argument order: both x first, then both y. On canvas pixels (y downwards) it turns clockwise.
double VectorAngle(double x1, double x2, double y1, double y2);

struct PolarOffset {
    double x = 0;
    double y = 0;
};
// (x + r·cos a, y + r·sin a).
inline PolarOffset PolarPoint(double x, double y, double r, double a)
{
    return {x + r * std::cos(a), y + r * std::sin(a)};
}

// Nearest whole number, halves to the even one.
inline double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace kiv1
