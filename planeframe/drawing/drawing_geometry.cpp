/*
 * Takes the arctangent of the slope's size and places it in the quadrant that the signs of dx and
 * dy give; a vertical or zero vector is settled before dividing.
 */
#include "planeframe/drawing/drawing_geometry.h"

namespace kiv1 {

double VectorAngle(double x1, double x2, double y1, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0) {
        if (dy < 0) return 3 * DrawingPi / 2;
        if (dy > 0) return DrawingPi / 2;
        return 0;
    }
    const double a = std::fabs(std::atan(dy / dx));
    if (dx < 0 && dy < 0) return DrawingPi + a;
    if (dx < 0) return DrawingPi - a;
    if (dy < 0) return 2 * DrawingPi - a;
    return a;
}

}  // namespace kiv1
