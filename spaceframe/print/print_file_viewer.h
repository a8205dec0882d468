// Opens the newer print file: in the viewer "Pagora" of the program folder when it is there, else with the
// desktop's associated program; failing both, a message names the file.
#pragma once

#include "spaceframe/model/program_state.h"
#include "platform/print/viewer_launchers.h"

namespace kiv3d {

// Nothing when neither print file exists.
void OpenPrintFileViewer(ProgramState& s,
                         const platform::print::ViewerLaunchers& launchers = platform::print::DefaultViewerLaunchers());

}  // namespace kiv3d
