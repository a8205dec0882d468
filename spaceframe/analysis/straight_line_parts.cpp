/*
 * Each part from PartsOfElements goes through layPart, which leaves it as typed when it has fewer
 * than three joints, a support holding a rotation, or a joint off the line through its two
 * farthest joints by more than PartTolerance. Otherwise it projects every joint onto that line,
 * keeping the coordinates all joints share, and passes the points to PutPartInPlace, whose result
 * decides whether the part is counted as laid.
 */
#include "spaceframe/analysis/straight_line_parts.h"

#include "spaceframe/analysis/element_parts.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/part_geometry.h"
#include "spaceframe/model/model_validity.h"

#include <cmath>

namespace kiv3d {

namespace {

// Whether a support of the part holds a rotation: then the spin about its line is held.
bool spinHeld(const ProgramState& s, const ElementPart& part)
{
    for (const std::int32_t j : part.Joints) {
        // Entries 4 to 6 of the restraints are the ones tested for rotations; one held on any
        // joint holds the spin.
        const std::array<bool, 7> held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
        if (held[4] || held[5] || held[6])
            return true;
    }
    return false;
}

bool layPart(const ProgramState& s, const ElementPart& part, JointPlaces& places)
{
    if (part.Joints.size() < 3 || spinHeld(s, part))
        return false;  // two joints lie on their line exactly
    const double tolerance = PartTolerance(s, places, part);
    const Vector3 centre = CentreOf(places, part.Joints);
    // Two passes find the ends: with joints at x = 0, 4 and 10 and the first at 4, a is the joint
    // at 10 (6 away), then b the joint at 0.
    const std::int32_t a = FarthestJoint(places, part.Joints, places[static_cast<std::size_t>(part.Joints.front())]);
    const std::int32_t b = FarthestJoint(places, part.Joints, places[static_cast<std::size_t>(a)]);
    // The line through the two farthest joints, worked out from the part's centre.
    const Vector3 p0 = Minus(places[static_cast<std::size_t>(a)], centre);
    const Vector3 along = Minus(places[static_cast<std::size_t>(b)], places[static_cast<std::size_t>(a)]);
    const double extent = Norm(along);
    // All joints at one place, or a non-finite place, give no line, so the part stays as typed.
    if (!(extent > 0) || !std::isfinite(extent))
        return false;
    const Vector3 unit{along[0] / extent, along[1] / extent, along[2] / extent};
    const std::array<bool, 3> shared = SharedCoordinates(places, part.Joints);

    std::vector<Vector3> onLine;
    onLine.reserve(part.Joints.size());
    for (const std::int32_t j : part.Joints) {
        const Vector3 p = Minus(places[static_cast<std::size_t>(j)], centre);
        const double t = Dot(Minus(p, p0), unit);
        Vector3 q{};
        for (std::size_t k = 0; k < 3; ++k)
            q[k] = shared[k] ? p[k] : p0[k] + t * unit[k];
        // Written as a negated test, so a NaN distance also leaves the part as typed.
        if (!(Norm(Minus(q, p)) <= tolerance))
            return false;
        onLine.push_back(q);
    }
    return PutPartInPlace(s, part, centre, onLine, places);
}

}  // namespace

int LayStraightPartsOnTheirLines(const ProgramState& s, JointPlaces& places)
{
    int laid = 0;
    for (const ElementPart& part : PartsOfElements(s))
        laid += layPart(s, part, places) ? 1 : 0;
    return laid;
}

}  // namespace kiv3d
