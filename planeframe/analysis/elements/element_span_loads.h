#pragma once
// The span loads of one analysis element in one loading, in the element's own axes.
//
// The member's load type acts on every element of the member. Its uniform load covers each element
// whole; each point load goes to the one element that contains it, at its distance from that
// element's end I. A load of kind 0 acts across the member (in the −v direction of end I) and its
// positions run along the member. A load of any other kind is vertical and downward, given per
// metre of the member's horizontal projection, with positions measured horizontally from the
// member's JointI, whatever direction the member was drawn in; it is split into its parts across
// and along each element.

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The loads of `loading` on element `element`, described by `work` (its direction, length and place
// along its member). A point load placed within the typing precision beyond an end of its member stands at
// that end; one further out is refused naming it, as is a point load over the horizontal projection of a
// member with no plan length (platform/mechanics/member_load_place.h, Kiv3D's rule too).
MaybeProblem ElementSpanLoads(const PlaneProgramState& s, int element, const ElementWork& work, int loading,
                              LocalSpanLoads& loads);

}  // namespace kiv1
