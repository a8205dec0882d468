#include "spaceframe/analysis/flat_parts.h"

#include "spaceframe/analysis/element_parts.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/part_geometry.h"
#include "spaceframe/model/model_validity.h"

#include <cmath>

namespace kiv3d {

namespace {

constexpr int AxialOnly = 5;  // release type of an element hinged at both ends

// The joints of the part projected onto the plane through `p0` (relative to the centre) with unit
// `normal`; false when one stands off it by more than `tolerance`.
bool projectOnPlane(const JointPlaces& places, const ElementPart& part, const Vector3& centre, const Vector3& p0,
                    const Vector3& normal, double tolerance, std::vector<Vector3>& laid)
{
    laid.clear();
    for (const std::int32_t j : part.Joints) {
        const Vector3 p = Minus(places[static_cast<std::size_t>(j)], centre);
        const double off = Dot(Minus(p, p0), normal);
        if (!(std::fabs(off) <= tolerance))
            return false;
        laid.push_back({p[0] - off * normal[0], p[1] - off * normal[1], p[2] - off * normal[2]});
    }
    return true;
}

bool layPart(const ProgramState& s, const ElementPart& part, JointPlaces& places)
{
    if (part.Joints.size() < 4)
        return false;  // three joints lie in their plane exactly
    // Pinned members, and no support that holds a rotation (a fixed foot holds its column across the
    // plane by bending).
    bool pinned = false;
    for (const std::int32_t e : part.Elements)
        pinned = pinned || s.AnalysisElementTable[static_cast<std::size_t>(e)].ReleaseType == AxialOnly;
    if (!pinned)
        return false;
    for (const std::int32_t j : part.Joints) {
        const std::array<bool, 7> held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
        if (held[4] || held[5] || held[6])
            return false;
    }
    const double tolerance = PartTolerance(s, places, part);
    const Vector3 centre = CentreOf(places, part.Joints);
    const std::int32_t a = FarthestJoint(places, part.Joints, places[static_cast<std::size_t>(part.Joints.front())]);
    const std::int32_t b = FarthestJoint(places, part.Joints, places[static_cast<std::size_t>(a)]);
    const Vector3 p0 = Minus(places[static_cast<std::size_t>(a)], centre);
    const Vector3 along = Minus(places[static_cast<std::size_t>(b)], places[static_cast<std::size_t>(a)]);
    const double extent = Norm(along);
    if (!(extent > 0) || !std::isfinite(extent))
        return false;
    // The joint farthest from the line through a and b spans the plane; a part on one line has none.
    double offLine = 0;
    Vector3 p2{};
    for (const std::int32_t j : part.Joints) {
        const Vector3 p = Minus(places[static_cast<std::size_t>(j)], centre);
        const double d = Norm(Cross(Minus(p, p0), along)) / extent;
        if (d > offLine) {
            offLine = d;
            p2 = p;
        }
    }
    if (!(offLine > tolerance))
        return false;
    std::vector<Vector3> laid;
    // A vertical plane, through the plan line of the two joints farthest apart in plan, where it fits.
    const std::int32_t pa = FarthestJoint(places, part.Joints, places[static_cast<std::size_t>(part.Joints.front())]);
    Vector3 planA = places[static_cast<std::size_t>(pa)];
    double planFarthest = -1;
    Vector3 planB = planA;
    for (const std::int32_t j : part.Joints) {
        const Vector3& p = places[static_cast<std::size_t>(j)];
        const double d = std::hypot(p[0] - planA[0], p[1] - planA[1]);
        if (d > planFarthest) {
            planFarthest = d;
            planB = p;
        }
    }
    const double planExtent = std::hypot(planB[0] - planA[0], planB[1] - planA[1]);
    if (planExtent > tolerance) {
        const Vector3 vertical{(planB[1] - planA[1]) / planExtent, -(planB[0] - planA[0]) / planExtent, 0};
        if (projectOnPlane(places, part, centre, Minus(planA, centre), vertical, tolerance, laid))
            return PutPartInPlace(s, part, centre, laid, places);
    }
    Vector3 normal = Cross(along, Minus(p2, p0));
    const double length = Norm(normal);
    if (!(length > 0))
        return false;
    for (double& c : normal)
        c /= length;
    return projectOnPlane(places, part, centre, p0, normal, tolerance, laid) &&
           PutPartInPlace(s, part, centre, laid, places);
}

}  // namespace

int LayPinJointedPartsOnTheirPlanes(const ProgramState& s, JointPlaces& places)
{
    int laid = 0;
    for (const ElementPart& part : PartsOfElements(s))
        laid += layPart(s, part, places) ? 1 : 0;
    return laid;
}

}  // namespace kiv3d
