#pragma once

#include <string_view>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Area (cm²) and moment of inertia about the horizontal centroidal axis (cm⁴) of a section.
struct SectionValues {
    double Area = 0;
    double Ix = 0;
};

// The section values of a section name: a rectangle "30x50" (width x height in cm, as typed to the
// millimetre the canvas draws, RectangleSizeOfName; CurrentProfile keeps whole centimetres), a library
// profile, or a group profile of up to four library profiles. Both values are 0 for a name that is
// none of these. Leaves CurrentProfile, CurrentGroupProfile, GroupPartRows 1..4 and the outline
// buffer holding the last profile, group and outline it handled.
SectionValues SectionFromName(PlaneProgramState& s, std::string_view name);

}  // namespace kiv1
