#pragma once
// The font services of a Linux desktop: fontconfig knows the faces and takes font files, asked in a child process
// (FontconfigChild) within a deadline; fc-cache (started with an argument list, within the same deadline)
// refreshes the cache of the user's fonts folder.

#include "installers/fonts/font_blocker_look.h"
#include "installers/fonts/font_installer.h"
#include "installers/fonts/fontconfig_answer.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace installers::fonts {

class FontconfigFontSystem : public FontSystem {
public:
    // Starts fontconfig in its child process and asks it first, before any thread of the program starts, with the
    // home folder in use (UseOneHomeFolder), as fc-cache and the quick look then take it too. Once a
    // question goes unanswered within the deadline (the first or a later one) or the cache refresh does not end
    // within it, fontconfig is not used any more (no font is added or known, the cache is not refreshed) and
    // Problem says why, naming what holds it where the quick look finds it.
    explicit FontconfigFontSystem(std::filesystem::path fontsFolder,
                                  std::chrono::milliseconds deadline = FontconfigDeadline());

    bool AddFont(const std::filesystem::path& file) override;
    void RemoveFont(const std::filesystem::path& file) override;
    bool FaceKnown(const std::string& face) override;
    void FontsChanged() override;
    std::string Problem() const override { return problem_; }
    bool LastFontRejected() const override { return fontconfig_.LastFontRejected(); }

    // FontsChanged only notes that the fonts folder changed; RefreshCache then runs fc-cache once, when the
    // program has finished a pass, within the deadline. Empty, or why the cache was not refreshed: fc-cache could
    // not be started (not on the PATH, say), did not end within the deadline (then Problem too: every program that
    // lists fonts would wait where fc-cache waited), it failed (its exit code), or fontconfig was held before.
    std::string RefreshCache();

    std::chrono::milliseconds Deadline() const { return deadline_; }
    // Why fontconfig would not answer within the deadline now, as the quick look finds it: for fontconfig's work
    // done in the program itself (the window's toolkit), which is watched instead of asked in the child.
    std::string HeldProblem() const;
    // The folders fontconfig named, once it answered.
    const std::vector<std::filesystem::path>& FontFolders() const { return fontconfig_.Answer().fontFolders; }

private:
    // Notes why fontconfig did not answer a question, once.
    void NoteNoAnswer();

    std::filesystem::path fontsFolder_;
    std::chrono::milliseconds deadline_;
    FontconfigChild fontconfig_;
    bool cacheStale_ = false;
    std::string problem_;
};

// Sets $HOME to the home folder the program uses (HomeFolder: the account's) when it is not set or empty, so that
// fontconfig's child, fc-cache, the quick look for what holds fontconfig and the window's toolkit all read the one
// home folder: fontconfig and fc-cache take "~" and the user's configuration from $HOME alone. Before any thread
// starts.
void UseOneHomeFolder();

// The user's fonts folder: $XDG_DATA_HOME/fonts (a "~" at its start the home folder, as fontconfig takes it), else
// .local/share/fonts in the home folder (HomeFolder: the
// account's when $HOME is not set; /tmp only for a user the system knows no home folder of).
std::filesystem::path UserFontsFolder();

}  // namespace installers::fonts
