#pragma once
// The lines of the font installer's status list.

#include "installers/fonts/font_installer.h"

#include <string>
#include <vector>

namespace installers::fonts {

struct StatusLine {
    std::string text;
    bool warning = false;  // printed in dark red
};

// Per font: "Font Name: ", "Windows Font Version: ", "Installed: " and an empty line; then a line naming each
// file left in place as the user's own; then a warning line naming each of the installer's files a clear could
// not remove; then the two warning lines when the installation is incomplete.
std::vector<StatusLine> FontStatusLines(const std::array<FontStatus, kFontCount>& statuses, bool errorFlag,
                                        const std::vector<std::string>& keptFiles = {},
                                        const std::vector<std::string>& notRemovedFiles = {});

// True when an extraction failed or a font carried by this installation could not be installed.
bool InstallationIncomplete(const std::array<FontStatus, kFontCount>& statuses, bool errorFlag);

}  // namespace installers::fonts
