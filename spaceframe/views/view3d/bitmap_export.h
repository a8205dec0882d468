#pragma once
// The 3D view's bitmap export: the picture is written as "KIV4TMP.BMP" in the data folder (replacing an
// older one) and opened with the desktop's associated image program, started with an argument list. When
// there is no such program, or it cannot be started, a message names the file.

#include "platform/qt/surface.h"

#include <functional>
#include <string>
#include <vector>

namespace kiv3d {

// Starts `program` with `arguments` without waiting; false when it could not be started.
using ProgramLauncher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

struct BitmapExportResult {
    bool Saved = false;
    bool Opened = false;
    std::string Path;
    std::string Message;  // for the user, in the chosen language; empty when the picture opened
};

std::string ExportBitmapPath(const std::string& dataFolder);

// The desktop's opener of files by their kind ("xdg-open" on the search path), or "" when there is none.
std::string FindImageOpener();

// Starts a program detached, with its arguments passed as they are.
bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments);

BitmapExportResult ExportViewBitmap(const platform::Surface& picture, const std::string& dataFolder,
                                    int languageFlag, const std::string& opener, const ProgramLauncher& launch);

}  // namespace kiv3d
