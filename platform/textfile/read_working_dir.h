#pragma once
// The data folder, named by "WORKING.DIR" in the program folder.

#include <filesystem>

namespace platform::textfile {

// The folder named by the first item of "WORKING.DIR" (in any letter case) in `programFolder`, when it names
// an existing folder; a relative name counts from the program folder. A missing, empty or unreadable file, or
// a name that is no existing folder (such as a Windows path), gives the program folder's KIV4DATA (in any
// letter case). Never fails.
std::filesystem::path ReadWorkingDir(const std::filesystem::path& programFolder);

}  // namespace platform::textfile
