#include "installers/fonts/fontconfig_font_system.h"

#include <cerrno>
#include <cstdlib>

#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace installers::fonts {

std::filesystem::path UserFontsFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "fonts";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "fonts";
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool FontconfigFontSystem::AddFont(const std::filesystem::path& file)
{
    if (!FcInit()) return false;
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
    if (!FcInit()) return false;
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

void FontconfigFontSystem::RefreshCache()
{
    if (!cacheStale_) return;
    cacheStale_ = false;
    RunProgram("fc-cache", {fontsFolder_.string()});
    FcInitBringUptoDate();
}

}  // namespace installers::fonts
