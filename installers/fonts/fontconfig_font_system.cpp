#include "installers/fonts/fontconfig_font_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/stat.h>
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

std::filesystem::path FirstNonFileIn(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // fontconfig goes through links to folders as well; each folder is looked through once, so that a link back
    // up the tree ends the look instead of taking it round.
    std::set<std::pair<dev_t, ino_t>> seen;
    const auto holds = [](mode_t mode) { return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISBLK(mode) || S_ISCHR(mode); };
    struct stat top {};
    if (::stat(folder.c_str(), &top) == 0) {
        // A folder name that stands for a pipe or a device is opened as a font file by fontconfig.
        if (holds(top.st_mode)) return folder;
        seen.insert({top.st_dev, top.st_ino});
    }
    fs::recursive_directory_iterator entries(
        folder, fs::directory_options::skip_permission_denied | fs::directory_options::follow_directory_symlink, ec);
    for (; !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) {
        // fontconfig passes over hidden names, files and folders alike (the installer's own part files too).
        if (entries->path().filename().string().starts_with('.')) {
            entries.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        if (::stat(entries->path().c_str(), &st) != 0) continue;  // a dangling link is nothing to open
        if (S_ISDIR(st.st_mode)) {
            if (!seen.insert({st.st_dev, st.st_ino}).second) entries.disable_recursion_pending();
            continue;
        }
        if (holds(st.st_mode)) return entries->path();
    }
    return {};
}

std::filesystem::path FirstNonFileInConfiguration()
{
    namespace fs = std::filesystem;
    const auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value && *value ? value : "";
    };
    const std::string home = env("HOME");
    const std::string searchPath = env("FONTCONFIG_PATH");
    const fs::path systemFolder = searchPath.empty() ? "/etc/fonts" : searchPath.substr(0, searchPath.find(':'));
    const std::string named = env("FONTCONFIG_FILE");
    const fs::path mainFile = systemFolder / (named.empty() ? "fonts.conf" : named);  // an absolute name stays
    // The files read, and the folders whose "*.conf" files are read, as the usual configuration includes them.
    std::vector<fs::path> files{mainFile};
    std::vector<fs::path> folders{mainFile.parent_path() / "conf.d", systemFolder / "conf.d"};
    const fs::path userConfig = env("XDG_CONFIG_HOME").starts_with('/') ? fs::path(env("XDG_CONFIG_HOME"))
                                : home.empty()                          ? fs::path()
                                                                        : fs::path(home) / ".config";
    if (!userConfig.empty()) {
        files.push_back(userConfig / "fontconfig" / "fonts.conf");
        folders.push_back(userConfig / "fontconfig" / "conf.d");
    }
    if (!home.empty()) {
        files.push_back(fs::path(home) / ".fonts.conf");
        folders.push_back(fs::path(home) / ".fonts.conf.d");
    }
    const auto holds = [](const fs::path& path) {
        struct stat st {};  // through links, as fontconfig opens them
        return ::stat(path.c_str(), &st) == 0 &&
               (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode));
    };
    for (const fs::path& file : files)
        if (holds(file)) return file;
    for (const fs::path& folder : folders) {
        if (holds(folder)) return folder;
        std::error_code ec;
        std::vector<fs::path> names;
        for (fs::directory_iterator entries(folder, ec); !ec && entries != fs::directory_iterator();
             entries.increment(ec))
            if (entries->path().filename().string().ends_with(".conf")) names.push_back(entries->path());
        std::sort(names.begin(), names.end());
        for (const fs::path& name : names)
            if (holds(name)) return name;
    }
    return {};
}

std::vector<std::filesystem::path> FontconfigFontFolders()
{
    // The configuration alone is loaded: no folder is scanned, so that this cannot wait on what it looks for.
    FcConfig* config = FcInitLoadConfig();
    if (!config) return {};
    std::vector<std::filesystem::path> folders;
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (const FcChar8* folder = FcStrListNext(list))
            folders.emplace_back(reinterpret_cast<const char*>(folder));
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
    return folders;
}

std::filesystem::path FirstNonFileInFontFolders(const std::filesystem::path& fontsFolder)
{
    std::vector<std::filesystem::path> folders{fontsFolder};
    for (std::filesystem::path& folder : FontconfigFontFolders())
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    for (const std::filesystem::path& folder : folders)
        if (std::filesystem::path blocking = FirstNonFileIn(folder); !blocking.empty()) return blocking;
    return {};
}

FontconfigFontSystem::FontconfigFontSystem(std::filesystem::path fontsFolder) : fontsFolder_(std::move(fontsFolder))
{
    // The configuration is read before any fonts folder is looked at, by the look for font folders too.
    if (const std::filesystem::path blocking = FirstNonFileInConfiguration(); !blocking.empty())
        problem_ = "Fonts not loaded, a pipe or device among fontconfig's configuration files would hold the font "
                   "system: " + blocking.string();
    else if (const std::filesystem::path blocking = FirstNonFileInFontFolders(fontsFolder_); !blocking.empty())
        problem_ = "Fonts not loaded, a pipe or device in a fonts folder would hold the font system: " +
                   blocking.string();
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

void FontconfigFontSystem::RefreshCache()
{
    if (!cacheStale_ || !problem_.empty()) return;
    cacheStale_ = false;
    RunProgram("fc-cache", {fontsFolder_.string()});
    FcInitBringUptoDate();
}

}  // namespace installers::fonts
