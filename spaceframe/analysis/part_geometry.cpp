/*
 * Helpers for laying a part of the structure on its line or plane. The centre and farthest joint
 * give a part's position and extent. PutPartInPlace then writes laid offsets about a centre back
 * into `places`, keeping coordinates that all joints share exactly. It does so only when every
 * element of the part keeps its length.
 */
#include "spaceframe/analysis/part_geometry.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

Vector3 CentreOf(const JointPlaces& places, const std::vector<std::int32_t>& joints)
{
    Vector3 sum{};
    for (const std::int32_t j : joints)
        for (std::size_t k = 0; k < 3; ++k)
            sum[k] += places[static_cast<std::size_t>(j)][k];
    // An empty list divides the zero sum by 1, so its centre is the origin.
    const double count = joints.empty() ? 1.0 : double(joints.size());
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

std::int32_t FarthestJoint(const JointPlaces& places, const std::vector<std::int32_t>& joints, const Vector3& from)
{
    // Needs a non-empty list; starting the distance at -1 takes the first joint even at distance
    // 0, and ties keep the earlier joint.
    std::int32_t farthest = joints.front();
    double distance = -1;
    for (const std::int32_t j : joints) {
        const double d = Norm(Minus(places[static_cast<std::size_t>(j)], from));
        if (d > distance) {
            distance = d;
            farthest = j;
        }
    }
    return farthest;
}

std::array<bool, 3> SharedCoordinates(const JointPlaces& places, const std::vector<std::int32_t>& joints)
{
    std::array<bool, 3> shared{true, true, true};
    // Needs a non-empty list; the exact comparison keeps a coordinate only when every joint shares
    // it bit for bit.
    const Vector3& first = places[static_cast<std::size_t>(joints.front())];
    for (const std::int32_t j : joints)
        for (std::size_t k = 0; k < 3; ++k)
            shared[k] = shared[k] && places[static_cast<std::size_t>(j)][k] == first[k];
    return shared;
}

bool PutPartInPlace(const ProgramState& s, const ElementPart& part, const Vector3& centre,
                    const std::vector<Vector3>& laid, JointPlaces& places)
{
    const std::array<bool, 3> shared = SharedCoordinates(places, part.Joints);
    std::vector<Vector3> moved(laid.size());
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const Vector3& typed = places[static_cast<std::size_t>(part.Joints[i])];
        for (std::size_t k = 0; k < 3; ++k)
            moved[i][k] = shared[k] ? typed[k] : centre[k] + laid[i][k];
    }
    auto placeOf = [&](std::int32_t j, bool after) {
        if (!after)
            return places[static_cast<std::size_t>(j)];
        // Assumes part.Joints is in ascending order and holds every joint of the part's elements.
        const auto at = std::lower_bound(part.Joints.begin(), part.Joints.end(), j);
        return moved[static_cast<std::size_t>(at - part.Joints.begin())];
    };
    for (const std::int32_t e : part.Elements) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const double typedLength = Norm(Minus(placeOf(element.JointJ, false), placeOf(element.JointI, false)));
        const double laidLength = Norm(Minus(placeOf(element.JointJ, true), placeOf(element.JointI, true)));
        // The negated test also rejects a NaN length; a 2 m element may change by at most 0.02 m.
        if (!(std::fabs(laidLength - typedLength) <= 0.01 * typedLength))
            return false;
    }
    // Written only after every element passes, so a false return leaves `places` unchanged.
    for (std::size_t i = 0; i < moved.size(); ++i)
        places[static_cast<std::size_t>(part.Joints[i])] = moved[i];
    return true;
}

}  // namespace kiv3d
