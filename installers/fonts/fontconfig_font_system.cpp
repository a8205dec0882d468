#include "installers/fonts/fontconfig_font_system.h"

#include "installers/fonts/bounded_child.h"
#include "platform/textfile/home_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

namespace {

// The folder given, once $HOME is the home folder in use: fontconfig's child is forked with it.
const std::filesystem::path& AfterSettingTheHomeFolder(const std::filesystem::path& folder)
{
    UseOneHomeFolder();
    return folder;
}

}  // namespace

FontconfigFontSystem::FontconfigFontSystem(std::filesystem::path fontsFolder, std::chrono::milliseconds deadline)
    : fontsFolder_(std::move(fontsFolder)),
      deadline_(deadline),
      fontconfig_(AfterSettingTheHomeFolder(fontsFolder_), deadline_)
{
    problem_ = NoAnswerProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
}

void FontconfigFontSystem::NoteNoAnswer()
{
    if (problem_.empty()) problem_ = NoAnswerProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
}

std::string FontconfigFontSystem::HeldProblem() const
{
    return ToolkitHeldProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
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
    if (!cacheStale_) return {};
    if (!problem_.empty()) return problem_;  // held: the cache cannot be refreshed
    cacheStale_ = false;
    // fc-cache reads the configuration and the folder as fontconfig does: should a pipe have come into either
    // since fontconfig answered, the refresh is given up at the deadline, and fontconfig counts as held from then on.
    // It takes the home folder this program uses ($HOME, set at the start when it was not).
    const BoundedRun run = RunProgramWithin("fc-cache", {fontsFolder_.string()}, deadline_);
    if (!run.started) {
        // Not there (fontconfig's tools not installed, a PATH without them) or not runnable: the cache was not
        // refreshed, whatever the pass did.
        const std::string why = run.startError == ENOENT   ? "it is not on the PATH"
                                : run.startError == EACCES ? "it is not allowed to run"
                                                           : std::strerror(run.startError);
        return "Font cache not refreshed, fc-cache could not be started (" + why + "): " + fontsFolder_.string();
    }
    if (!run.ended) {
        problem_ = CacheNotRefreshedProblem(fontconfig_.Answer(), fontsFolder_, deadline_);
        return problem_;
    }
    // One that ended but failed left the cache as it was.
    if (run.exitCode != 0 || run.signal != 0) {
        const std::string how =
            run.signal != 0 ? "signal " + std::to_string(run.signal) : "exit code " + std::to_string(run.exitCode);
        return "Font cache not refreshed, fc-cache ended with " + how + ": " + fontsFolder_.string();
    }
    return {};
}

void UseOneHomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return;
    if (const std::filesystem::path account = platform::textfile::HomeFolder(); !account.empty())
        ::setenv("HOME", account.c_str(), 1);
}

}  // namespace installers::fonts
