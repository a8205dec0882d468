#pragma once
// Vectors in space (m, or rad) and the few operations on them both analyses and their drawings share.

#include <array>
#include <cmath>

namespace platform::mechanics {

using Vector3 = std::array<double, 3>;

inline Vector3 Plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

inline Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline Vector3 Scaled(const Vector3& v, double f) { return {v[0] * f, v[1] * f, v[2] * f}; }

inline double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline double Norm(const Vector3& a) { return std::sqrt(Dot(a, a)); }

inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The largest size of a coordinate of a place (m): how far out single precision stores it.
inline double ReachOf(const Vector3& p) { return std::fmax(std::fabs(p[0]), std::fmax(std::fabs(p[1]), std::fabs(p[2]))); }

}  // namespace platform::mechanics
