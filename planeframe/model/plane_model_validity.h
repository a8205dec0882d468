#pragma once
// What a plane-frame model may hold, in one place: a modulus of elasticity above 0, a subgrade modulus, a
// foundation width, areas and moments of inertia that are not negative, end codes and support codes the
// analysis gives a meaning to (0 to 3), loads of at most 1e10 t, t/m or tm, point-load places that are not
// negative, and combination factors that are numbers. The main data form, the data-entry pages, the model
// reader and the analysis' model check all ask here, so each refuses the same values with the same words,
// and whatever a page takes is a model that saves and reads back.

#include <optional>
#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Why a value cannot be taken, naming the value, in both languages ("Foundation width -1: must not be
// negative"). Callers add where the value came from and what they keep.
struct PlaneValueRefusal {
    std::string Turkish;
    std::string English;
};
using PlaneValueCheck = std::optional<PlaneValueRefusal>;

// The largest load magnitude the analysis takes: the fixed-end forces multiply a load by lengths up to the
// cube and the solution divides by stiffnesses down to E·I of a few cm⁴, so 1e10 t stays far inside the
// single precision of the model's numbers.
inline constexpr double LargestPlaneLoad = 1e10;
// End codes: 0 rigid, 1 and 2 hinged, 3 axial only. Support codes: 0 none, 1 fixed, 2 pinned, 3 roller.
inline constexpr int HighestEndCode = 3;
inline constexpr int HighestSupportCode = 3;

PlaneValueCheck CheckElasticModulus(double e);       // a number above 0 (t/m²)
PlaneValueCheck CheckSubgradeModulus(double ko);     // a number, not negative (t/m³)
PlaneValueCheck CheckCombinationFactor(double factor);  // a number
PlaneValueCheck CheckArea(double area);              // cm², not negative (0: no section values yet)
PlaneValueCheck CheckMomentOfInertia(double ix);     // cm⁴, not negative (0: a bar hinged at both ends)
PlaneValueCheck CheckFoundationWidth(double width);  // m, not negative (0: no elastic foundation)
PlaneValueCheck CheckEndCode(int code);              // 0 to HighestEndCode
PlaneValueCheck CheckSupportCode(int code);          // 0 to HighestSupportCode
PlaneValueCheck CheckLoad(double value);             // t, t/m or tm, magnitude at most LargestPlaneLoad
PlaneValueCheck CheckLoadPosition(double distance);  // m from the member's first joint, not negative

// The first value of the model that breaks the rule, with the member, joint or load type it belongs to.
PlaneValueCheck CheckPlaneModel(const PlaneProgramState& s);

}  // namespace kiv1
