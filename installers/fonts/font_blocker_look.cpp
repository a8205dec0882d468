#include "installers/fonts/font_blocker_look.h"

#include "installers/fonts/font_file_read.h"
#include "platform/textfile/home_folder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace installers::fonts {
namespace fs = std::filesystem;
namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : "";
}

// A folder setting of the desktop's ($XDG_..._HOME) as fontconfig takes it: a "~" at its start is the home folder.
std::string XdgFolder(const char* name)
{
    const std::string value = Env(name);
    return value.empty() ? value : platform::textfile::WithHomeFolder(value).string();
}

// What holds fontconfig where it opens a font or a cache file by its name: a pipe, whose open waits for a writer.
// It reads a font's size first and nothing of a file without one, so a device there does not hold it (/dev/null,
// /dev/zero, a terminal); a socket cannot be opened at all.
bool HoldsInAFolder(const struct stat& st) { return S_ISFIFO(st.st_mode); }

// What holds fontconfig where it reads a configuration file to its end: a pipe, and a device but /dev/null, whose
// read ends at once (a terminal's waits for a line, /dev/zero's never ends, a disk's is as long as the disk).
bool HoldsInTheConfiguration(const struct stat& st)
{
    const bool null = S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
    return S_ISFIFO(st.st_mode) || S_ISBLK(st.st_mode) || (S_ISCHR(st.st_mode) && !null);
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The text without its XML comments (a commented-out include is not read).
std::string WithoutComments(std::string text)
{
    for (std::size_t at = 0; (at = text.find("<!--", at)) != std::string::npos;) {
        const std::size_t end = text.find("-->", at + 4);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
    }
    return text;
}

// An element <include>, <dir> or <cachedir> of a configuration file: its text and its "prefix" attribute.
struct Element {
    enum Kind { Include, Dir, CacheDir } kind = Dir;
    std::string prefix;
    std::string text;
};

// The <include>, <dir> and <cachedir> elements of the text, in order.
std::vector<Element> ElementsOf(const std::string& text)
{
    std::vector<Element> elements;
    for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos; ++at) {
        Element element;
        std::string_view rest = std::string_view(text).substr(at + 1);
        const auto opens = [&rest](std::string_view name) {
            return rest.starts_with(name) && rest.size() > name.size() &&
                   (rest[name.size()] == '>' || rest[name.size()] == ' ' || rest[name.size()] == '\t');
        };
        std::string closing;
        if (opens("include")) {
            element.kind = Element::Include;
            closing = "</include>";
        } else if (opens("dir")) {
            closing = "</dir>";
        } else if (opens("cachedir")) {
            element.kind = Element::CacheDir;
            closing = "</cachedir>";
        } else {
            continue;
        }
        const std::size_t tagEnd = text.find('>', at);
        if (tagEnd == std::string::npos) break;
        const std::string tag = text.substr(at, tagEnd - at);
        for (const char quote : {'"', '\''}) {
            const std::size_t attribute = tag.find(std::string("prefix=") + quote);
            if (attribute == std::string::npos) continue;
            const std::size_t valueEnd = tag.find(quote, attribute + 8);
            if (valueEnd != std::string::npos) element.prefix = tag.substr(attribute + 8, valueEnd - attribute - 8);
        }
        if (tag.ends_with('/')) continue;  // an empty element
        const std::size_t end = text.find(closing, tagEnd);
        if (end == std::string::npos) break;
        element.text = std::string(Trimmed(std::string_view(text).substr(tagEnd + 1, end - tagEnd - 1)));
        if (!element.text.empty()) elements.push_back(std::move(element));
        at = end;
    }
    return elements;
}

// Walks the configuration files as fontconfig reads them.
class ConfigurationWalk {
public:
    ConfigurationWalk()
        : sysroot_(Env("FONTCONFIG_SYSROOT")), home_(Env("HOME"))
    {
        const std::string searchPath = Env("FONTCONFIG_PATH");
        for (std::size_t start = 0; start <= searchPath.size() && !searchPath.empty();) {
            const std::size_t colon = std::min(searchPath.find(':', start), searchPath.size());
            if (colon > start) searchFolders_.emplace_back(searchPath.substr(start, colon - start));
            start = colon + 1;
        }
        searchFolders_.push_back(sysroot_ + "/etc/fonts");
        const std::string configHome = XdgFolder("XDG_CONFIG_HOME");
        xdgConfig_ = !configHome.empty() ? configHome : home_.empty() ? "" : home_ + "/.config";
        const std::string dataHome = XdgFolder("XDG_DATA_HOME");
        xdgData_ = !dataHome.empty() ? dataHome : home_.empty() ? "" : home_ + "/.local/share";
        const std::string cacheHome = XdgFolder("XDG_CACHE_HOME");
        xdgCache_ = !cacheHome.empty() ? cacheHome : home_.empty() ? "" : home_ + "/.cache";
    }

    ConfigurationLook Run()
    {
        const std::string named = Env("FONTCONFIG_FILE");
        if (const std::optional<fs::path> main = Resolve(named.empty() ? "fonts.conf" : named)) {
            look_.mainFile = *main;
            Visit(*main);
        }
        return std::move(look_);
    }

private:
    // Where fontconfig finds a name: "~" is the home folder, an absolute name lies under the system root, and a
    // relative one is the first of the search folders that holds it.
    std::optional<fs::path> Resolve(const std::string& name) const
    {
        if (name.starts_with('~')) {
            if (home_.empty()) return std::nullopt;
            return fs::path(home_ + name.substr(1));
        }
        if (name.starts_with('/')) return fs::path(sysroot_ + name);
        for (const fs::path& folder : searchFolders_) {
            struct stat st {};
            if (::stat((folder / name).c_str(), &st) == 0) return folder / name;
        }
        return std::nullopt;
    }

    // The folder a <dir> or <cachedir> names.
    std::optional<fs::path> FolderOf(const Element& element, const fs::path& file) const
    {
        if (element.prefix == "xdg") {
            const std::string& base = element.kind == Element::CacheDir ? xdgCache_ : xdgData_;
            if (base.empty()) return std::nullopt;
            return fs::path(base) / element.text;
        }
        if (element.text.starts_with('~')) {
            if (home_.empty()) return std::nullopt;
            return fs::path(home_ + element.text.substr(1));
        }
        if (element.text.starts_with('/')) return fs::path(sysroot_ + element.text);
        if (element.prefix == "relative") return file.parent_path() / element.text;
        return fs::path(element.text);  // the current folder's
    }

    // True once a pipe or a device that would hold fontconfig is found (in look_.blocking).
    bool Visit(const fs::path& path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return false;  // through links, as fontconfig opens them
        if (HoldsInTheConfiguration(st)) {
            look_.blocking = path;
            return true;
        }
        if (!seen_.insert({st.st_dev, st.st_ino}).second) return false;
        if (S_ISDIR(st.st_mode)) {
            std::vector<fs::path> names;
            std::error_code ec;
            for (fs::directory_iterator entries(path, ec); !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
                const std::string name = entries->path().filename().string();
                if (name.size() > 5 && name[0] >= '0' && name[0] <= '9' && name.ends_with(".conf"))
                    names.push_back(entries->path());
            }
            std::sort(names.begin(), names.end());
            return std::any_of(names.begin(), names.end(), [this](const fs::path& name) { return Visit(name); });
        }
        const std::optional<std::string> text = ReadFontFile(path).bytes;  // a regular file, read without waiting
        if (!text) return false;
        for (const Element& element : ElementsOf(WithoutComments(*text))) {
            if (element.kind != Element::Include) {
                if (const std::optional<fs::path> folder = FolderOf(element, path))
                    (element.kind == Element::Dir ? look_.fontFolders : look_.cacheFolders).push_back(*folder);
                continue;
            }
            if (element.prefix == "xdg" && xdgConfig_.empty()) continue;
            const std::string name = element.prefix == "xdg" ? xdgConfig_ + "/" + element.text : element.text;
            if (const std::optional<fs::path> target = Resolve(name); target && Visit(*target)) return true;
        }
        return false;
    }

    std::string sysroot_;
    std::string home_;
    std::string xdgConfig_;
    std::string xdgData_;
    std::string xdgCache_;
    std::vector<fs::path> searchFolders_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    ConfigurationLook look_;
};

}  // namespace

fs::path FirstNonFileIn(const fs::path& folder)
{
    std::error_code ec;
    // fontconfig goes through links to folders as well; each folder is looked through once, so that a link back
    // up the tree ends the look instead of taking it round.
    std::set<std::pair<dev_t, ino_t>> seen;
    struct stat top {};
    if (::stat(folder.c_str(), &top) == 0) {
        if (HoldsInAFolder(top)) return folder;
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
        if (HoldsInAFolder(st)) return entries->path();
    }
    return {};
}

ConfigurationLook LookThroughConfiguration() { return ConfigurationWalk().Run(); }

fs::path FirstNonFileInConfiguration() { return LookThroughConfiguration().blocking; }

std::vector<fs::path> UsualFontFolders()
{
    const std::string home = Env("HOME");
    const std::string dataHome = XdgFolder("XDG_DATA_HOME");
    std::vector<fs::path> folders;
    if (!dataHome.empty())
        folders.push_back(fs::path(dataHome) / "fonts");
    else if (!home.empty())
        folders.push_back(fs::path(home) / ".local" / "share" / "fonts");
    if (!home.empty()) folders.push_back(fs::path(home) / ".fonts");
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::vector<fs::path> FontCacheFolders()
{
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    for (const fs::path& folder : LookThroughConfiguration().cacheFolders) add(folder);
    const std::string home = Env("HOME");
    const std::string cacheHome = XdgFolder("XDG_CACHE_HOME");
    if (!cacheHome.empty())
        add(fs::path(cacheHome) / "fontconfig");
    else if (!home.empty())
        add(fs::path(home) / ".cache" / "fontconfig");
    if (!home.empty()) add(fs::path(home) / ".fontconfig");
    add("/var/cache/fontconfig");
    return folders;
}

namespace {

// Whether a name is one fontconfig gives a cache file: it ends in ".cache-" and the cache's version number.
bool CacheFileName(const std::string& name)
{
    const std::size_t at = name.rfind(".cache-");
    if (at == std::string::npos || at + 7 == name.size()) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + 7), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

fs::path FirstNonFileInCacheFolders()
{
    for (const fs::path& folder : FontCacheFolders()) {
        std::error_code ec;
        std::vector<fs::path> names;
        for (fs::directory_iterator entries(folder, ec); !ec && entries != fs::directory_iterator(); entries.increment(ec))
            if (CacheFileName(entries->path().filename().string())) names.push_back(entries->path());
        std::sort(names.begin(), names.end());
        for (const fs::path& name : names) {
            struct stat st {};
            if (::stat(name.c_str(), &st) == 0 && HoldsInAFolder(st)) return name;
        }
    }
    return {};
}

fs::path FirstNonFileInFontFolders(const fs::path& fontsFolder, const std::vector<fs::path>& moreFolders)
{
    std::vector<fs::path> folders{fontsFolder};
    const auto add = [&folders](const std::vector<fs::path>& more) {
        for (const fs::path& folder : more)
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    add(moreFolders);
    add(LookThroughConfiguration().fontFolders);
    add(UsualFontFolders());
    for (const fs::path& folder : folders)
        if (fs::path blocking = FirstNonFileIn(folder); !blocking.empty()) return blocking;
    return {};
}

}  // namespace installers::fonts
