#include "platform/textfile/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::textfile {

SingleInstanceLock::SingleInstanceLock(const std::string& programName)
{
    std::vector<std::filesystem::path> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) folders.emplace_back(runtime);
    std::error_code error;
    if (std::filesystem::path temporary = std::filesystem::temp_directory_path(error); !error)
        folders.push_back(std::move(temporary));
    const std::string name = programName + "-" + std::to_string(getuid()) + ".lock";
    for (const std::filesystem::path& folder : folders) {
        const int fd = ::open((folder / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) continue;  // a missing or closed folder: try the next
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            anotherCopy_ = true;
            return;
        }
    }
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::textfile
