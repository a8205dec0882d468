// Handing documents to the desktop: a file opens with the program the desktop associates with its type.
#pragma once

#include <string>

namespace platform {

// Opens the file with the desktop's program for it (the path is passed as one argument, never through a
// shell). False when there is no such file or the desktop could not start a program for it.
bool openDocument(const std::string& path);

} // namespace platform
