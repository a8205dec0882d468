#include "platform/qt/running_copy.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kCall[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// A folder of this user's own that no one else may enter.
bool OwnClosedFolder(const std::filesystem::path& folder)
{
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The longest socket path the system takes.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

std::filesystem::path SocketFolder(const std::string& socketName)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && OwnClosedFolder(runtime)
        && (std::filesystem::path(runtime) / socketName).string().size() <= kLongestSocketPath)
        return runtime;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return {};
    const std::filesystem::path own = temporary / ("kiv-" + std::to_string(::getuid()));
    ::mkdir(own.c_str(), 0700);  // made now, or there already (checked below)
    return OwnClosedFolder(own) ? own : std::filesystem::path();
}

// A socket at `path` that belongs to this user.
bool OwnSocket(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits up to `ms` for `fd` to be readable.
bool Readable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

}  // namespace

std::string RunningCopySocketPath(const std::string& programName)
{
    const std::string name = programName + ".sock";
    const std::filesystem::path folder = SocketFolder(name);
    return folder.empty() ? std::string() : (folder / name).string();
}

struct RunningCopyCalls::Impl {
    int fd = -1;
    std::string path;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> comeForward;

    void TakeCall()
    {
        const int call = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (call < 0) return;
        char text[sizeof kCall] = {};
        bool asked = false;
        if (Readable(call, 500)) {
            const ssize_t n = ::read(call, text, sizeof text - 1);
            asked = n == static_cast<ssize_t>(std::strlen(kCall)) && std::strcmp(text, kCall) == 0;
        }
        if (asked) (void)!::write(call, kAnswer, std::strlen(kAnswer));
        ::close(call);
        if (asked && comeForward) comeForward();
    }
};

RunningCopyCalls::RunningCopyCalls(const std::string& programName, std::function<void()> comeForward)
    : impl_(std::make_unique<Impl>())
{
    impl_->comeForward = std::move(comeForward);
    const std::string path = RunningCopySocketPath(programName);
    sockaddr_un address{};
    if (!FillAddress(path, address)) return;
    // A socket left by a copy that ended without removing it (this copy holds the single-copy lock, so no
    // other copy listens there). Anything else at the place is left alone, and no calls are taken.
    if (OwnSocket(path)) ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    const mode_t before = ::umask(0177);  // the socket is made with mode 0600
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    impl_->fd = fd;
    impl_->path = path;
    impl_->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Impl* impl = impl_.get();
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, impl_->notifier.get(), [impl] { impl->TakeCall(); });
}

RunningCopyCalls::~RunningCopyCalls()
{
    impl_->notifier.reset();
    if (impl_->fd >= 0) {
        ::close(impl_->fd);
        ::unlink(impl_->path.c_str());
    }
}

bool RunningCopyCalls::Listening() const { return impl_->fd >= 0; }

bool AskRunningCopyToComeForward(const std::string& programName, int timeoutMs)
{
    const std::string path = RunningCopySocketPath(programName);
    sockaddr_un address{};
    if (!FillAddress(path, address) || !OwnSocket(path)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::write(fd, kCall, std::strlen(kCall)) == static_cast<ssize_t>(std::strlen(kCall)) && Readable(fd, timeoutMs)) {
        char text[sizeof kAnswer] = {};
        answered = ::read(fd, text, sizeof text - 1) == static_cast<ssize_t>(std::strlen(kAnswer))
                   && std::strcmp(text, kAnswer) == 0;
    }
    ::close(fd);
    return answered;
}

}  // namespace platform
