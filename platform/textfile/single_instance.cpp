#include "platform/textfile/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::textfile {
namespace {

// The folders a copy may have locked in, in the order they are tried.
std::vector<std::filesystem::path> LockFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) folders.emplace_back(runtime);
    std::error_code error;
    if (std::filesystem::path temporary = std::filesystem::temp_directory_path(error); !error) {
        std::error_code same;
        const bool alreadyListed = !folders.empty() && std::filesystem::equivalent(folders.front(), temporary, same);
        if (!alreadyListed) folders.push_back(std::move(temporary));
    }
    return folders;
}

// Opens the lock file: a regular file of this user, never through a link. -1 when there is none to use.
int OpenLockFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const std::string& programName)
{
    const std::string name = programName + "-" + std::to_string(getuid()) + ".lock";
    for (const std::filesystem::path& folder : LockFolders()) {
        const int fd = OpenLockFile(folder / name);
        if (fd < 0) continue;  // a missing or closed folder: the others still count
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held_.push_back(fd);
            continue;
        }
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            anotherCopy_ = true;
            ReleaseAll();
            return;
        }
    }
}

SingleInstanceLock::~SingleInstanceLock() { ReleaseAll(); }

void SingleInstanceLock::ReleaseAll()
{
    for (const int fd : held_) ::close(fd);
    held_.clear();
}

}  // namespace platform::textfile
