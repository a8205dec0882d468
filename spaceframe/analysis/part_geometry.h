#pragma once
// What laying a part of the structure on its line or plane shares: its centre, its farthest joints, the
// coordinates all its joints share, and putting the laid places into the table.

#include "spaceframe/analysis/element_parts.h"
#include "spaceframe/analysis/joint_places.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiv3d {

// The mean of the joints' places.
Vector3 CentreOf(const JointPlaces& places, const std::vector<std::int32_t>& joints);

// The joint of `joints` farthest from `from`.
std::int32_t FarthestJoint(const JointPlaces& places, const std::vector<std::int32_t>& joints, const Vector3& from);

// Per coordinate: whether every joint has the same value.
std::array<bool, 3> SharedCoordinates(const JointPlaces& places, const std::vector<std::int32_t>& joints);

// Puts the part's joints at `centre` + `laid` (in the order of part.Joints), each coordinate all of them
// share kept as it is, when every element of the part keeps its length to a hundredth (an element across
// the line or plane, shorter than the tolerance, would not); false, and nothing changed, otherwise.
bool PutPartInPlace(const ProgramState& s, const ElementPart& part, const Vector3& centre,
                    const std::vector<Vector3>& laid, JointPlaces& places);

}  // namespace kiv3d
