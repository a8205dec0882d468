#pragma once
// Vectors in space (m, or rad) and the few operations on them the analysis and its drawings share.

#include <array>
#include <cmath>

namespace kiv3d {

using Vector3 = std::array<double, 3>;

inline Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline double Norm(const Vector3& a) { return std::sqrt(Dot(a, a)); }

inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace kiv3d
