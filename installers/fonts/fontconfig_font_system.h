#pragma once
// The font services of a Linux desktop: fontconfig knows the faces, a font file is added to this process's
// fontconfig set, and fc-cache (started with an argument list) refreshes the cache of the user's fonts folder.

#include "installers/fonts/font_installer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace installers::fonts {

class FontconfigFontSystem : public FontSystem {
public:
    // Looks through the fonts folder and every folder fontconfig scans first: a pipe or a device in one would
    // hold fontconfig's scan for ever, and then fontconfig is not asked at all (no font is added or known, the
    // cache is not refreshed).
    explicit FontconfigFontSystem(std::filesystem::path fontsFolder);

    bool AddFont(const std::filesystem::path& file) override;
    void RemoveFont(const std::filesystem::path& file) override;
    bool FaceKnown(const std::string& face) override;
    void FontsChanged() override;
    std::string Problem() const override { return problem_; }

    // FontsChanged only notes that the fonts folder changed; RefreshCache then runs fc-cache once, when the
    // program has finished a pass.
    void RefreshCache();

private:
    std::filesystem::path fontsFolder_;
    bool cacheStale_ = false;
    std::string problem_;
};

// The first pipe, socket or device in the folder or below it where fontconfig looks (links, to folders too,
// followed to what they name, each folder once; hidden names passed over, as fontconfig passes them), or empty.
// A folder name that is itself a pipe, a socket or a device (or a link to one) is that name: fontconfig opens
// it as a font file.
std::filesystem::path FirstNonFileIn(const std::filesystem::path& folder);

// The first pipe, socket or device among the configuration files fontconfig reads before it looks at any font
// folder, or empty: its main file ($FONTCONFIG_FILE, else fonts.conf in $FONTCONFIG_PATH or /etc/fonts), the
// user's fontconfig/fonts.conf and ~/.fonts.conf, and the "*.conf" files of the conf.d folders beside the main
// file and in the system folder, of the user's fontconfig/conf.d and of ~/.fonts.conf.d. Reading one would hold
// fontconfig for ever, and FontconfigFontFolders with it. Files that other included files name are not looked for.
std::filesystem::path FirstNonFileInConfiguration();

// The font folders fontconfig's configuration names (its own reading of it: "~", the desktop's data folders,
// included files), without scanning any of them.
std::vector<std::filesystem::path> FontconfigFontFolders();

// The first pipe, socket or device FirstNonFileIn finds in `fontsFolder` (the user's, which fontconfig is
// asked to scan whether its configuration names it or not) or in a folder of FontconfigFontFolders, or empty.
std::filesystem::path FirstNonFileInFontFolders(const std::filesystem::path& fontsFolder);

// The user's fonts folder: $XDG_DATA_HOME/fonts, else $HOME/.local/share/fonts.
std::filesystem::path UserFontsFolder();

// Runs a program found on the path with the arguments given and waits for it; its exit code, or -1 when it
// could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace installers::fonts
