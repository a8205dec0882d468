#pragma once
// Assembly of the structure stiffness and the load vectors into the skyline laid out by LayOutSkyline.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Adds every element's stiffness and fixed-end forces (as kept in ElementStiffness and ElementFixedEndForces;
// where they were not kept, from the records read back from file 11), the point loads that stand on
// joints and the joint loads, each on the equations of its joint's directions. A direction a support holds
// has no equation (RenumberForProfile): what acts on it goes straight into the support's reaction and is
// left out here. False when a record that has to be read cannot be; the elements before it are added.
bool AssembleSystem(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
