#pragma once
// Kiv3D's model tables read as a reference model, with every input rule Kiv3D documents for its
// analysis: units (cm², cm⁴, t/m²), member axes and the profile angle (degrees over 57.295), hinge codes
// (1 and 2 hinged, 3 held along the member only), support codes, the signs of joint loads (a positive Pz
// pushes down) and of member loads (local and per metre of plan, directions X and Y), loads cut at the
// member's end, point loads on joints acting on the joint, a torsion constant of 0 taken as 1 cm⁴, and
// torsion carried only between joints that have rotations. Joints lying on a member split it.
// The member results are projected back onto the fields of Kiv3D's member force record.

#include "reference_frame.h"

#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/program_state.h"

#include <vector>

namespace verification {

struct Kiv3dElementKey {
    int member = 0, jointI = 0, jointJ = 0;
    // The member's unturned axes: x0 across the member (horizontal unless the member is vertical), y0
    // across it in its vertical plane (up), and the axis from I to J.
    Vec3 x0{}, y0{}, axis{};
};

struct Kiv3dReference {
    RefModel model;
    std::vector<Kiv3dElementKey> keys;  // one per model.elements entry
};

// The reference model of the frame in `s`, with loadings 1 to `loadings`.
Kiv3dReference ReferenceOfSpaceFrame(const kiv3d::ProgramState& s, int loadings);

// The sixteen force fields of Kiv3D's member force record (span extremes left at 0) from the reference
// end forces of one element.
std::array<double, 12> MemberForceFields(const Kiv3dElementKey& key, const RefEndForces& forces);

}  // namespace verification
