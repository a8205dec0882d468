/*
 * Finds the user's home folder from $HOME or the password database, and replaces a leading "~" in
 * a path with it.
 */
#include "platform/textfile/home_folder.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace platform::textfile {

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no size, and 16384 bytes are used then.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path WithHomeFolder(const std::string& path)
{
    if (path != "~" && !path.starts_with("~/")) return path;
    const std::filesystem::path home = HomeFolder();
    // With no home known, the "~" path is kept as written.
    if (home.empty()) return path;
    return path.size() <= 2 ? home : home / path.substr(2);
}

}  // namespace platform::textfile
