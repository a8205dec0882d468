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
// not remove; then, when the records file could not be read or written, a warning line saying so and one
// naming the file; then the two warning lines when the installation is incomplete.
std::vector<StatusLine> FontStatusLines(const std::array<FontStatus, kFontCount>& statuses, bool errorFlag,
                                        const std::vector<std::string>& keptFiles = {},
                                        const std::vector<std::string>& notRemovedFiles = {},
                                        RecordsFault recordsFault = RecordsFault::None,
                                        const std::filesystem::path& recordsFile = {});
// The lines of what the installer's last passes did.
std::vector<StatusLine> FontStatusLines(const FontInstaller& installer);

// True when an extraction failed or a font carried by this installation could not be installed.
bool InstallationIncomplete(const std::array<FontStatus, kFontCount>& statuses, bool errorFlag);

}  // namespace installers::fonts
