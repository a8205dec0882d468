#pragma once
// The font services of a Linux desktop: fontconfig knows the faces, a font file is added to this process's
// fontconfig set, and fc-cache (started with an argument list) refreshes the cache of the user's fonts folder.

#include "installers/fonts/font_blocker_look.h"
#include "installers/fonts/font_installer.h"
#include "installers/fonts/fontconfig_answer.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace installers::fonts {

class FontconfigFontSystem : public FontSystem {
public:
    // Asks fontconfig first in a child process with the deadline (AskFontconfig), before any thread of the
    // program starts: when it does not answer, fontconfig is not used here at all (no font is added or known,
    // the cache is not refreshed) and Problem says why.
    explicit FontconfigFontSystem(std::filesystem::path fontsFolder,
                                  std::chrono::milliseconds deadline = FontconfigDeadline());

    bool AddFont(const std::filesystem::path& file) override;
    void RemoveFont(const std::filesystem::path& file) override;
    bool FaceKnown(const std::string& face) override;
    void FontsChanged() override;
    std::string Problem() const override { return problem_; }

    // FontsChanged only notes that the fonts folder changed; RefreshCache then runs fc-cache once, when the
    // program has finished a pass, within the deadline. Empty, or why the cache was not refreshed.
    std::string RefreshCache();

private:
    std::filesystem::path fontsFolder_;
    std::chrono::milliseconds deadline_;
    bool cacheStale_ = false;
    std::string problem_;
};

// The user's fonts folder: $XDG_DATA_HOME/fonts (a "~" at its start the home folder, as fontconfig takes it), else
// .local/share/fonts in the home folder (HomeFolder: the
// account's when $HOME is not set; /tmp only for a user the system knows no home folder of).
std::filesystem::path UserFontsFolder();

}  // namespace installers::fonts
