#pragma once
// The places of the joints the analysis works with, in double precision: the model's single-precision
// coordinates as typed, except where a part of the structure meant straight or flat is laid on its line or
// plane for the run (free_motions.h). The model's own coordinates are never changed.
// Element axes and lengths, member-load places and the geometric checks all take their geometry from here.

#include "spaceframe/analysis/elements/vector3.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// Entry j is the place of joint j (entry 0 unused).
using JointPlaces = std::vector<Vector3>;

// Every joint where it is typed.
JointPlaces TypedJointPlaces(const ProgramState& s);

// Joint j's place: from `places` where it has one, else as typed (a step run on its own, without a
// table of places, takes the typed coordinates).
inline Vector3 PlaceOf(const ProgramState& s, const JointPlaces& places, std::int32_t j)
{
    if (j >= 0 && static_cast<std::size_t>(j) < places.size())
        return places[static_cast<std::size_t>(j)];
    const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
    return {double(joint.X), double(joint.Y), double(joint.Z)};
}

}  // namespace kiv3d
