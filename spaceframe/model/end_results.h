#pragma once
// The end of the results when the model the analysis reads has changed: the result files on disk are no
// longer the results of the model on screen. Every change to what the analysis reads calls it (the data
// pages, the general data form, the member-load editor and its apply to a selection, the views' edits and
// deletions, the clean-up); the caller redraws the views.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Disables the results switch (mode button 2); in results mode the main window returns to data input, so
// no diagram or result window shows the old results.
void EndResults(ProgramState& s);

}  // namespace kiv3d
