#include "platform/textfile/single_instance.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::textfile {

SingleInstanceLock::SingleInstanceLock(const std::string& programName)
{
    std::filesystem::path folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = runtime;
    else
        folder = std::filesystem::temp_directory_path();
    const std::filesystem::path file = folder / (programName + "-" + std::to_string(getuid()) + ".lock");
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::textfile
