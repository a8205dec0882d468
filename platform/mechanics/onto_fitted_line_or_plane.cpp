/*
 * Lays points on a fitted line or plane by orthogonal projection, then restores exactly any
 * coordinate that every input point shares, so projection rounding cannot disturb it.
 */
#include "platform/mechanics/typed_fits.h"

#include <algorithm>

namespace platform::mechanics {

namespace {

// A coordinate that every point shares stays exactly as it is on the points laid.
void keepSharedCoordinates(const std::vector<Vector3>& points, std::vector<Vector3>& laid)
{
    // Exact comparison: a coordinate equal on all points, such as a common height, is copied back
    // bit for bit. Empty input gives empty output.
    for (int k = 0; k < 3; ++k)
        if (std::all_of(points.begin(), points.end(), [&](const Vector3& x) { return x[static_cast<std::size_t>(k)] == points.front()[static_cast<std::size_t>(k)]; }))
            for (Vector3& x : laid)
                x[static_cast<std::size_t>(k)] = points.front()[static_cast<std::size_t>(k)];
}

}  // namespace

std::vector<Vector3> OntoLine(const std::vector<Vector3>& points, const FittedLine& line)
{
    std::vector<Vector3> laid;
    for (const Vector3& x : points)
        laid.push_back(Plus(line.point, Scaled(line.direction, Dot(Minus(x, line.point), line.direction))));
    keepSharedCoordinates(points, laid);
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
    keepSharedCoordinates(points, laid);
    return laid;
}

}  // namespace platform::mechanics
