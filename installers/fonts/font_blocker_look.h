#pragma once
// A quick look for what would hold fontconfig where it opens it, made without opening any such thing and without
// asking fontconfig (which would wait on it): a pipe anywhere, and among its configuration files, which it reads to
// their end, a device too but /dev/null. A socket (which cannot be opened) and a device in a fonts or cache folder
// (fontconfig reads nothing of a file without a size) hold nothing, and are never named. The look only names a
// likely cause when fontconfig did not answer in time (fontconfig_answer.h); it never decides whether fontconfig
// is asked.

#include <filesystem>
#include <vector>

namespace installers::fonts {

// The first pipe in the folder or below it where fontconfig looks (links, to folders too, followed to what they
// name, each folder once; hidden names passed over, as fontconfig passes them), or empty. A folder name that is
// itself a pipe (or a link to one) is that name.
std::filesystem::path FirstNonFileIn(const std::filesystem::path& folder);

// What a look through fontconfig's configuration found.
struct ConfigurationLook {
    std::filesystem::path mainFile;  // the file fontconfig starts from (empty when there is none)
    std::filesystem::path blocking;  // the first pipe or device (not /dev/null) it would read, or empty
    std::vector<std::filesystem::path> fontFolders;  // the folders its files name (<dir>), as far as it read
    std::vector<std::filesystem::path> cacheFolders;  // the folders of its caches (<cachedir>), as far as it read
};

// Follows the configuration as fontconfig reads it: from its main file ($FONTCONFIG_FILE, "~" standing for the
// home folder, else fonts.conf), through each file and folder a file includes, in order. A relative name is
// looked for in each folder of $FONTCONFIG_PATH, then in /etc/fonts (under $FONTCONFIG_SYSROOT); "xdg" names
// lie in $XDG_CONFIG_HOME as it stands (a relative one too), else ~/.config. Of a folder, the names that begin
// with a digit and end in ".conf" are read, files and folders alike. Only regular files are read; the look ends
// at the first pipe or device but /dev/null.
ConfigurationLook LookThroughConfiguration();

// LookThroughConfiguration's pipe or device, or empty.
std::filesystem::path FirstNonFileInConfiguration();

// The user's usual font folders and the system's: $XDG_DATA_HOME/fonts (else ~/.local/share/fonts),
// ~/.fonts, /usr/local/share/fonts and /usr/share/fonts.
std::vector<std::filesystem::path> UsualFontFolders();

// The folders where fontconfig keeps its caches of the fonts folders, whose files it opens while it goes through
// those folders: the configuration's (<cachedir>), then the usual ones ($XDG_CACHE_HOME/fontconfig, else
// ~/.cache/fontconfig; ~/.fontconfig; /var/cache/fontconfig), each once.
std::vector<std::filesystem::path> FontCacheFolders();

// The first pipe at a cache file's name ("<hash>-<arch>.cache-<version>", links followed) directly in a folder of
// FontCacheFolders, or empty: fontconfig opens only those there, never another name nor a folder below.
std::filesystem::path FirstNonFileInCacheFolders();

// The first pipe FirstNonFileIn finds in `fontsFolder` (the user's, which fontconfig is
// asked to scan whether its configuration names it or not), in `moreFolders` (those fontconfig named), in the
// folders the configuration names and in the usual ones; or empty.
std::filesystem::path FirstNonFileInFontFolders(const std::filesystem::path& fontsFolder,
                                                const std::vector<std::filesystem::path>& moreFolders = {});

}  // namespace installers::fonts
