/*
 * Numeric helpers for the frame: tolerances scaled by the shortest element and by the distance
 * from the origin, an element's unit axis, and a rotation that carries vectors along when an axis
 * changes.
 */
#include "platform/mechanics/frame_structure.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

double TypingTolerance(double shortestElement, double reach)
{
    using namespace thresholds;
    const double typed = shortestElement > 0 ? std::min(TypedLength, TypedShareOfShortest * shortestElement) : TypedLength;
    // A non-finite reach adds nothing, so only the typed part remains.
    return typed + SingleUnitsOfReach * SingleUnit * (std::isfinite(reach) ? reach : 0.0);
}

double LaidAlready(double shortestElement, double reach)
{
    using namespace thresholds;
    return LaidAlreadyUnits * DoubleUnit * std::max(shortestElement, std::isfinite(reach) ? reach : 0.0);
}

ElementAxis AxisOf(const FrameStructure& frame, const FrameElement& element)
{
    const Vector3 d = Minus(frame.joints[static_cast<std::size_t>(element.jointJ)].place,
                            frame.joints[static_cast<std::size_t>(element.jointI)].place);
    const double length = Norm(d);
    // A zero, NaN or infinite length returns the empty axis, whose length 0 callers read as no
    // axis.
    if (!(length > 0) || !std::isfinite(length))
        return {};
    return {Scaled(d, 1 / length), length};
}

Vector3 TurnedWith(const Vector3& v, const Vector3& from, const Vector3& to)
{
    // Rodrigues' rotation about from × to by the angle between them.
    const Vector3 axis = Cross(from, to);
    const double s = Norm(axis), c = Dot(from, to);
    // With from and to parallel the cross product vanishes, so there is no axis and v comes back
    // unchanged.
    if (!(s > 0))
        return v;
    const Vector3 k = Scaled(axis, 1 / s);
    return Plus(Plus(Scaled(v, c), Scaled(Cross(k, v), s)), Scaled(k, Dot(k, v) * (1 - c)));
}

}  // namespace platform::mechanics
