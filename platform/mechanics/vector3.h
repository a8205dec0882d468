#pragma once
// Vectors in space (m, or rad) and the few operations on them both analyses and their drawings share.

#include <array>
#include <cmath>
#include <cstddef>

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

// The unit vector along coordinate axis k (0 x, 1 y, 2 z).
inline Vector3 UnitAxis(int k)
{
    Vector3 a{};
    a[static_cast<std::size_t>(k)] = 1;
    return a;
}

// A unit vector square to unit vector `n`, and a second square to both.
inline void SquareTo(const Vector3& n, Vector3& p, Vector3& q)
{
    p = Cross(n, std::fabs(n[0]) < 0.9 ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    p = Scaled(p, 1 / Norm(p));
    q = Cross(n, p);
}

// How far a place stands from the origin (m): storing its coordinates in single precision moves it by up to
// 2^-24 of that.
inline double ReachOf(const Vector3& p) { return Norm(p); }

}  // namespace platform::mechanics
