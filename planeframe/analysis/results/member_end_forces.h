#pragma once
// Last computing step of an analysis run: end forces and span moments of every element.
//
// From the joint displacements and each element's local matrix and fixed-end reactions: at both
// ends the moment (counterclockwise on the element at end I, in the element's convention), the
// normal force (tension positive at both ends) and the shear (one convention for both ends, so it
// changes sign along the element exactly when ShearI·ShearJ < 0); and the extreme moment inside
// the span with its distance from end I, for every loading with span loads on the element and every
// loading of an element on a bed (the bed bends it without span loads too).
// Loadings above LoadCaseCount get 0. The end forces are also kept in double precision in
// ElementEndForces.

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

void MemberEndForces(PlaneProgramState& s, const PlaneAnalysisWork& w);

}  // namespace kiv1
