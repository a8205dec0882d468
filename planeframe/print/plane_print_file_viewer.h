// Kiv1's print-viewer command: the newer of the model's ".GPR" and ".PRN" files (by full modification
// time) opens in the viewer "Pagora" of the program folder, started with the file as its one argument in a
// normal window, or else with the desktop's associated program.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "platform/print/viewer_launchers.h"

#include <string>

namespace kiv1 {

// Nothing happens when neither print file exists (empty result). When nothing could open the file, the
// message naming it is returned and shown through the main window when there is one.
std::string OpenPlanePrintFileViewer(
    PlaneProgramState& s, const platform::print::ViewerLaunchers& launchers = platform::print::DefaultViewerLaunchers());

}  // namespace kiv1
