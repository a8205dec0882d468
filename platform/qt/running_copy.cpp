#include "platform/qt/running_copy.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kCall[] = "front\n";
// The answer names the language the copy speaks. A caller reads the first word: "ok" alone (from a copy that
// names none) is an answer too.
constexpr char kAnswerEnglish[] = "ok en\n";
constexpr char kAnswerTurkish[] = "ok tr\n";
// The longest answer a caller reads.
constexpr std::size_t kLongestAnswer = 32;
// Callers heard at once at most; one past them is let go at once (the copy holds a descriptor for each).
constexpr std::size_t kMostCallers = 64;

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

// Sends `text` whole on the socket `fd`; false when the other end has gone (or the send failed otherwise). The
// send never raises SIGPIPE: a caller that hung up is no reason for this program to end.
bool SendWhole(int fd, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd, text + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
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

namespace {

// The X display `display` names, as "host:number" without the screen: ":0", ":0.0", "unix:0" and
// "unix:0.1" are the same display ":0".
std::string SameXDisplay(const std::string& display)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return display;
    std::string host = display.substr(0, colon);
    if (host == "unix") host.clear();
    std::string number = display.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string::npos) number.erase(dot);
    return host + ":" + number;
}

// Letters, digits and ".:-_" kept, anything else (a '/' of a path among them) made '_'.
std::string SafeInFileName(const std::string& text)
{
    std::string safe = text;
    for (char& c : safe) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '.' || c == ':' ||
              c == '-' || c == '_'))
            c = '_';
    }
    return safe;
}

}  // namespace

std::string RunningCopyNameOnDisplay(const std::string& programName, const std::string& x11Display,
                                     const std::string& waylandDisplay)
{
    std::string display = SameXDisplay(x11Display);
    if (!waylandDisplay.empty()) display += "+" + waylandDisplay;
    if (display.empty()) return programName;
    display = SafeInFileName(display);
    // A long name (a Wayland socket given by its path) is shortened to its digest (FNV-1a, the same in every
    // build), so that the socket's path stays within what the system takes.
    constexpr std::size_t kLongest = 24;
    if (display.size() > kLongest) {
        std::uint64_t digest = 14695981039346656037ull;
        for (const char c : display) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        display = hex;
    }
    return programName + "@" + display;
}

std::string RunningCopyNameOnThisDisplay(const std::string& programName)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return RunningCopyNameOnDisplay(programName, x11 ? x11 : "", wayland ? wayland : "");
}

std::string RunningCopySocketPath(const std::string& programName)
{
    const std::string name = programName + ".sock";
    const std::filesystem::path folder = SocketFolder(name);
    return folder.empty() ? std::string() : (folder / name).string();
}

struct RunningCopyCalls::Impl {
    // A caller let in whose call has not yet been heard whole.
    struct Caller {
        int fd = -1;
        std::string heard;
        QSocketNotifier* notifier = nullptr;
        QTimer* deadline = nullptr;
    };

    int fd = -1;
    std::string path;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> comeForward;
    std::function<bool()> speaksEnglish;
    // How long a caller that has not said its call whole is heard. Such callers wait side by side; the windows
    // run on meanwhile.
    int callerWaitMs = 3000;
    std::list<Caller> callers;

    ~Impl()
    {
        for (Caller& c : callers) {
            delete c.notifier;
            delete c.deadline;
            ::close(c.fd);
        }
    }

    // Lets in every caller waiting; each is heard as what it says comes in.
    void LetCallersIn()
    {
        for (;;) {
            const int call = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (call < 0) {
                if (errno == EINTR) continue;
                return;  // none waits (or the system has no room for one now: it waits on)
            }
            if (callers.size() >= kMostCallers) {
                ::close(call);
                continue;
            }
            callers.push_back(Caller{call, {}, nullptr, nullptr});
            Caller* c = &callers.back();
            c->notifier = new QSocketNotifier(call, QSocketNotifier::Read);
            QObject::connect(c->notifier, &QSocketNotifier::activated, c->notifier, [this, c] { Hear(c); });
            c->deadline = new QTimer;
            c->deadline->setSingleShot(true);
            QObject::connect(c->deadline, &QTimer::timeout, c->deadline, [this, c] { LetGo(c); });
            c->deadline->start(callerWaitMs);
        }
    }

    // Reads what the caller `c` has said so far. A caller that hangs up, says something else or more, or says
    // nothing within its time is passed over; one that has given up meanwhile (this copy was busy or stopped for
    // longer than it waits) is passed over too: the answer cannot reach it, and nothing it did may end this copy.
    void Hear(Caller* c)
    {
        char text[sizeof kCall];
        ssize_t n;
        do n = ::read(c->fd, text, sizeof text);
        while (n < 0 && errno == EINTR);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            LetGo(c);
            return;
        }
        c->heard.append(text, static_cast<std::size_t>(n));
        const std::string call = kCall;
        if (c->heard.size() < call.size() && call.compare(0, c->heard.size(), c->heard) == 0) return;  // more to come
        const bool asked = c->heard == call;
        const bool english = speaksEnglish && speaksEnglish();
        const bool answered = asked && SendWhole(c->fd, english ? kAnswerEnglish : kAnswerTurkish);
        LetGo(c);
        if (answered && comeForward) comeForward();
    }

    // Hangs up on the caller `c` and forgets it.
    void LetGo(Caller* c)
    {
        // Its notifier or timer may be the one whose signal runs this: they go once it has returned.
        c->notifier->setEnabled(false);
        c->notifier->deleteLater();
        c->deadline->stop();
        c->deadline->deleteLater();
        ::close(c->fd);
        callers.remove_if([c](const Caller& k) { return &k == c; });
    }
};

RunningCopyCalls::RunningCopyCalls(const std::string& programName, std::function<void()> comeForward,
                                   std::function<bool()> speaksEnglish, int callerWaitMs)
    : impl_(std::make_unique<Impl>())
{
    impl_->callerWaitMs = std::max(callerWaitMs, 1);
    impl_->comeForward = std::move(comeForward);
    impl_->speaksEnglish = std::move(speaksEnglish);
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
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, impl_->notifier.get(), [impl] { impl->LetCallersIn(); });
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

std::optional<RunningCopyAnswer> CallRunningCopyForward(const std::string& programName, int timeoutMs)
{
    const std::string path = RunningCopySocketPath(programName);
    sockaddr_un address{};
    if (!FillAddress(path, address) || !OwnSocket(path)) return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // The wait covers being let in too: a copy busy with more calls waiting than it holds lets no later one
    // connect until it takes them, and a connect would wait for that with no end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const int waitMs = std::max(timeoutMs, 1);  // a time-out of 0 would mean no end
    const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const auto left = [&until] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(ms.count(), 0));
    };
    std::string heard;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && SendWhole(fd, kCall)) {
        // The answer is one line; it may come in pieces.
        while (heard.find('\n') == std::string::npos && heard.size() < kLongestAnswer && Readable(fd, left())) {
            char text[kLongestAnswer];
            const ssize_t n = ::read(fd, text, sizeof text);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            heard.append(text, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    const std::size_t end = heard.find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::string line = heard.substr(0, end);
    RunningCopyAnswer answer;
    if (line == "ok en") answer.english = true;
    else if (line == "ok tr") answer.english = false;
    else if (line != "ok") return std::nullopt;
    return answer;
}

bool AskRunningCopyToComeForward(const std::string& programName, int timeoutMs)
{
    return CallRunningCopyForward(programName, timeoutMs).has_value();
}

}  // namespace platform
