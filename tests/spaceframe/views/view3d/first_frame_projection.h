#pragma once
// Where a model point lands in a 3D view's drawing with the first frame's camera, worked out independently
// of the view's code: eye at (0, d, d) looking at the origin, y up, field of view 40°, the scene moved by
// the shift of the model's extents and by the default zoom distance −2 along the world z axis.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kiv3d::view3dtest {

// Pixels from the drawing's top-left corner of model point (X, Y, Z), for a drawing of width × height
// pixels and the model's extents `lineEnds` (least and greatest X, Y, Z).
inline std::pair<double, double> FirstFrameProjection(const std::array<double, 6>& lineEnds, double width,
                                                      double height, double X, double Y, double Z)
{
    const auto& e = lineEnds;
    const double d = std::max(std::max(std::fabs(e[1] - e[0]) / 2, std::fabs(e[3] - e[2]) / 2) + (e[5] - e[4]), 20.0);
    const double sx = -(e[1] + e[0]) / 2, sy = -e[5] / 2, sz = -(e[3] + e[2]) / 2;
    const double wx = X + sx, wy = Z + sy, wz = Y + sz - 2;
    const double vx = wx, vy = wy - d, vz = wz - d;  // from the eye
    const double r2 = std::sqrt(2.0);
    const double xe = vx, ye = (vy - vz) / r2, ze = (vy + vz) / r2;  // ze < 0 in front
    const double f = 1 / std::tan(20 * 3.14159265358979323846 / 180);
    const double ndcX = f / (width / height) * xe / -ze, ndcY = f * ye / -ze;
    return {(ndcX + 1) * width / 2, (1 - ndcY) * height / 2};
}

}  // namespace kiv3d::view3dtest
