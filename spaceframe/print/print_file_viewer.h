// Opens the newer print file: in the viewer "Pagora" of the program folder when it is there, else with the
// desktop's associated program; failing both, a message names the file.
#pragma once

#include "spaceframe/model/program_state.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {

// How the viewer is started, so that tests can watch: a program and its argument list; false when it could
// not be started. The default starts it detached.
using StartProgram = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
using OpenWithDesktop = std::function<bool(const std::filesystem::path& file)>;

struct ViewerLaunchers {
    StartProgram Start;
    OpenWithDesktop Open;
};
ViewerLaunchers DefaultViewerLaunchers();

// Nothing when neither print file exists.
void OpenPrintFileViewer(ProgramState& s, const ViewerLaunchers& launchers = DefaultViewerLaunchers());

}  // namespace kiv3d
