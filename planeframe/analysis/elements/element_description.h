#pragma once
// What the analysis knows of one element besides its record: its direction and section, the
// unknowns it releases, and where it lies along its member. The assembly describes each element
// this way during a run; the result readers describe it again from the results of the last run.

#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Distance of a joint from the member's JointI, along the member's axis (m).
double AlongMember(const PlaneProgramState& s, const PlaneMemberRecord& member, int joint);

// Sets the direction cosines, section and releases of element e in `work`, whose free-end flags
// are already set.
void DescribeElementSection(const PlaneProgramState& s, int e, ElementWork& work);

// Measures again where each element of the run lies along its member, from the joints' places (after
// the run laid joints on a line).
void MeasureElementsAlongMembers(const PlaneProgramState& s, PlaneAnalysisWork& w);

// The whole description of element e as the last run built it (an end without a solver joint is a
// free end, left out of the analysis).
ElementWork DescribeAnalysedElement(const PlaneProgramState& s, int e);

}  // namespace kiv1
