/*
 * Copies each joint's typed single-precision coordinates into a double table, entry j for joint j.
 */
#include "spaceframe/analysis/elements/joint_places.h"

#include <algorithm>

namespace kiv3d {

JointPlaces TypedJointPlaces(const ProgramState& s)
{
    // The count is held to the rows the table has, so no row past its end is read.
    const std::int32_t count = std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    JointPlaces places(static_cast<std::size_t>(count) + 1, Vector3{});
    for (std::int32_t j = 1; j <= count; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        places[static_cast<std::size_t>(j)] = {double(joint.X), double(joint.Y), double(joint.Z)};
    }
    return places;
}

}  // namespace kiv3d
