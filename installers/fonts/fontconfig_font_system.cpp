#include "installers/fonts/fontconfig_font_system.h"

#include "installers/fonts/bounded_child.h"
#include "platform/textfile/home_folder.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace installers::fonts {

std::filesystem::path UserFontsFolder()
{
    // A "~" at its start is the home folder, as fontconfig takes it.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return platform::textfile::WithHomeFolder(data) / "fonts";
    // Without $HOME, the account's home folder: the temporary folder is shared with other users, and is taken
    // only for a user the system knows no home folder of.
    const std::filesystem::path home = platform::textfile::HomeFolder();
    return (home.empty() ? std::filesystem::path("/tmp") : home) / ".local" / "share" / "fonts";
}

FontconfigFontSystem::FontconfigFontSystem(std::filesystem::path fontsFolder, std::chrono::milliseconds deadline)
    : fontsFolder_(std::move(fontsFolder)), deadline_(deadline), fontconfig_(fontsFolder_, deadline_)
{
    problem_ = NoAnswerProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
}

void FontconfigFontSystem::NoteNoAnswer()
{
    if (problem_.empty()) problem_ = NoAnswerProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
}

std::string FontconfigFontSystem::HeldProblem() const
{
    FontconfigAnswer held = fontconfig_.Answer();
    held.answered = false;
    held.timedOut = true;
    return NoAnswerProblem(held, fontsFolder_, deadline_);
}

bool FontconfigFontSystem::AddFont(const std::filesystem::path& file)
{
    if (!problem_.empty()) return false;
    const std::optional<bool> added = fontconfig_.AddFont(file);
    if (!added) NoteNoAnswer();
    return added.value_or(false);
}

void FontconfigFontSystem::RemoveFont(const std::filesystem::path&)
{
    // fontconfig cannot take one file out of a set; the cache refresh after the file is deleted takes it out for
    // every program.
    cacheStale_ = true;
}

bool FontconfigFontSystem::FaceKnown(const std::string& face)
{
    if (!problem_.empty()) return false;
    const std::optional<bool> known = fontconfig_.FaceKnown(face);
    if (!known) NoteNoAnswer();
    return known.value_or(false);
}

void FontconfigFontSystem::FontsChanged() { cacheStale_ = true; }

std::string FontconfigFontSystem::RefreshCache()
{
    if (!cacheStale_ || !problem_.empty()) return {};
    cacheStale_ = false;
    // fc-cache reads the folder as fontconfig does: should a pipe have come into it since fontconfig answered,
    // the refresh is given up at the deadline, and fontconfig counts as held from then on.
    const BoundedRun run = RunProgramWithin("fc-cache", {fontsFolder_.string()}, deadline_);
    if (run.started && !run.ended) problem_ = CacheNotRefreshedProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
    return problem_;
}

}  // namespace installers::fonts
