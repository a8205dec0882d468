#pragma once
// Runs test work that might wait for ever (on a pipe) in a forked process of its own, so that work which waits
// fails the test instead of stopping it. Also: whether a process waits on a pipe, for the checks that nothing
// of a bounded wait is left behind.

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// The exit code of `work` run in a child process, or none when it had not ended within `limit` (it is then
// killed and collected).
inline std::optional<int> ExitCodeWithin(const std::function<int()>& work, std::chrono::seconds limit)
{
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) ::_exit(work());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done != child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

// Whether a process has the pipe open for reading, or waits to: a writer opening it without waiting then
// finds a reader (and lets it go, closing at once); with none, the open fails with ENXIO. A pipe that is not
// there (never made, or removed) has no reader waiting on its name.
inline bool AReaderWaitsOn(const char* pipe)
{
    const int fd = ::open(pipe, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno != ENXIO && errno != ENOENT;
}

}  // namespace test_support
