// Starting the print-file viewer: the viewer "Pagora" of the program folder with the file as its one
// argument when it is there, else the desktop's associated program. Program-neutral: both programs use it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::print {

// How the viewer is started, so that tests can watch: a program and its argument list; false when it could
// not be started. The default starts it detached, in a normal window.
using StartProgram = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
using OpenWithDesktop = std::function<bool(const std::filesystem::path& file)>;

struct ViewerLaunchers {
    StartProgram Start;
    OpenWithDesktop Open;
};
ViewerLaunchers DefaultViewerLaunchers();

// Opens file in the viewer of programFolder, or failing that with the desktop. False when neither took it
// (the caller names the file in a message).
bool OpenInPrintFileViewer(const std::string& programFolder, const std::filesystem::path& file,
                           const ViewerLaunchers& launchers);

}  // namespace platform::print
