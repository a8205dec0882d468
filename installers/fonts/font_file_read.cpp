#include "installers/fonts/font_file_read.h"

#include "platform/text/ascii_letters.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installers::fonts {
namespace {

std::string CauseOf(int error)
{
    std::string cause = std::strerror(error);
    if (!cause.empty()) cause[0] = platform::text::AsciiLower(cause[0]);
    return cause;
}

}  // namespace

FileRead ReadFontFile(const std::filesystem::path& file)
{
    FileRead read;
    struct stat st {};
    // A pipe, socket or device is never opened: opening a pipe for reading waits for a writer.
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return read;
    // Without waiting, should a pipe have taken the name since; what was opened is looked at again.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) read.failure = CauseOf(errno);
        return read;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > kLargestFontFile) {
        ::close(fd);
        return read;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            if (bytes.size() > kLargestFontFile) {  // grown since it was looked at: no font either
                ::close(fd);
                return read;
            }
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        read.failure = CauseOf(errno);
        ::close(fd);
        return read;
    }
    ::close(fd);
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace installers::fonts
