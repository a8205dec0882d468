#pragma once

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Sets the section line, the joints in the section, the plan level band and the views' level sliders after
// the model changed: mode 0 after a model was read, imported or generated (the section line is chosen from
// the model), mode 1 after a view set a new section line itself.
void FitViewWindows(ProgramState& s, int mode);

// Whether the model has what the analysis needs to start: members and joints.
bool ModelCanBeAnalysed(const ProgramState& s);

// Fits every open view to the model (plan, section, the 3D view's extents and scene) and offers the analysis
// when the model can be analysed, whichever views are open.
void FitOpenViews(ProgramState& s);

}  // namespace kiv3d
