#include "installers/fonts/fontconfig_font_system.h"

#include "installers/fonts/bounded_child.h"
#include "platform/textfile/home_folder.h"

#include <cstdlib>
#include <utility>

#include <fontconfig/fontconfig.h>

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
    : fontsFolder_(std::move(fontsFolder)), deadline_(deadline)
{
    problem_ = NoAnswerProblem(AskFontconfig(fontsFolder_, deadline_), fontsFolder_, deadline_);
}

bool FontconfigFontSystem::AddFont(const std::filesystem::path& file)
{
    if (!problem_.empty() || !FcInit()) return false;
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str())) == FcTrue;
}

void FontconfigFontSystem::RemoveFont(const std::filesystem::path&)
{
    // fontconfig cannot take one file out of a process's set; the cache refresh after the file is deleted
    // takes it out for every program.
    cacheStale_ = true;
}

bool FontconfigFontSystem::FaceKnown(const std::string& face)
{
    if (!problem_.empty() || !FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    const bool known = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known;
}

void FontconfigFontSystem::FontsChanged() { cacheStale_ = true; }

std::string FontconfigFontSystem::RefreshCache()
{
    if (!cacheStale_ || !problem_.empty()) return {};
    cacheStale_ = false;
    // fc-cache reads the folder as fontconfig does: should a pipe have come into it since fontconfig answered,
    // the refresh is given up at the deadline and this program's own fontconfig is not brought up to date.
    const BoundedRun run = RunProgramWithin("fc-cache", {fontsFolder_.string()}, deadline_);
    if (run.started && !run.ended)
        return "Font cache not refreshed, fc-cache did not end within " + DeadlineText(deadline_) + ": " +
               fontsFolder_.string();
    FcInitBringUptoDate();
    return {};
}

}  // namespace installers::fonts
