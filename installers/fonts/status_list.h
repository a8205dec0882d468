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
// not remove; then a warning line for each step that failed, with its cause; then, when the records file could
// not be read or written, a warning line saying so and one naming the file; then the two warning lines when a
// face is not installed.
std::vector<StatusLine> FontStatusLines(const std::array<FontStatus, kFontCount>& statuses,
                                        const std::vector<std::string>& keptFiles = {},
                                        const std::vector<std::string>& notRemovedFiles = {},
                                        RecordsFault recordsFault = RecordsFault::None,
                                        const std::filesystem::path& recordsFile = {},
                                        const std::vector<std::string>& failedSteps = {});
// The lines of what the installer's last passes did.
std::vector<StatusLine> FontStatusLines(const FontInstaller& installer);

// True when a font carried by this installation is not installed. A failed step that left every face in place
// (a copy in the program folder not rewritten, say) is no incomplete installation.
bool InstallationIncomplete(const std::array<FontStatus, kFontCount>& statuses);
// True when the installation pass lost something or could not tell: a face is not installed, its records are
// not on disk, a font file could not be read, or the font cache could not be refreshed after it (or a clear).
bool InstallationFailed(const FontInstaller& installer);
// True when the list shows a failure (a face not installed, records not read or not written, a file the last
// clear could not remove): the window then ends the program with the code a failed run ends with.
bool ListShowsFailure(const FontInstaller& installer);

}  // namespace installers::fonts
