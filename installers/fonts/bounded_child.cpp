#include "installers/fonts/bounded_child.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace installers::fonts {
namespace {

using Clock = std::chrono::steady_clock;

// With SIGCHLD ignored (as a launcher may leave it) an ended child is reaped by the system at once and its end
// cannot be waited for: it is set back to its default.
void LetChildrenBeWaitedFor()
{
    struct sigaction childSignal {};
    if (sigaction(SIGCHLD, nullptr, &childSignal) == 0 && childSignal.sa_handler == SIG_IGN) {
        childSignal.sa_handler = SIG_DFL;
        sigaction(SIGCHLD, &childSignal, nullptr);
    }
}

// In a child just forked: a process group of its own, and an end together with the caller's, should the caller
// be killed before it could end the child itself (the child would otherwise wait on its pipe for ever). Only calls
// a child of a program with threads may make.
// Its own group is not the terminal's foreground group: a terminal set to stop background writers ("stty
// tostop") would stop it on its first warning, and one reading the terminal would stop too. Both signals are
// ignored (also by a program it starts), so that a write goes through and a read fails at once instead.
void MakeBoundedChild(pid_t caller)
{
    ::setpgid(0, 0);
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGTTOU, &ignored, nullptr);
    ::sigaction(SIGTTIN, &ignored, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != caller) ::_exit(127);  // the caller ended before the guard was set
}

// How an ended child ended, from its wait status.
void NoteEnd(int status, int& exitCode, int& signal)
{
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal = WTERMSIG(status);
}

// Kills the child's group (its number, as it leads a group of its own) and the child itself, and collects it.
void KillAndCollect(pid_t pid)
{
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Forks a child in its bounded state and its own process group, with `ends` (a pipe or a pair of sockets, both
// closed on exec) between it and this process: the child's id (0 in the child), or -1 with both ends closed
// when the fork failed.
pid_t ForkBounded(int ends[2])
{
    const pid_t caller = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return -1;
    }
    if (pid == 0) {
        MakeBoundedChild(caller);
        return 0;
    }
    ::setpgid(pid, pid);  // at once, should the child not have come to it yet when its group is killed
    return pid;
}

}  // namespace

BoundedWorker::BoundedWorker(const std::function<int(int fd)>& work)
{
    LetChildrenBeWaitedFor();
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    const pid_t pid = ForkBounded(ends);
    if (pid < 0) return;
    if (pid == 0) {
        ::close(ends[0]);
        ::_exit(work(ends[1]));
    }
    ::close(ends[1]);
    pid_ = pid;
    fd_ = ends[0];
    // Reads do not block: a child that has said part of a record and waits is read up to there.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

BoundedWorker::~BoundedWorker()
{
    if (Running()) KillAndCollect(pid_);
    if (fd_ >= 0) ::close(fd_);
}

void BoundedWorker::Kill()
{
    KillAndCollect(pid_);
    timedOut_ = true;
}

bool BoundedWorker::ReadUntil(Clock::time_point until, const std::function<bool()>& enough)
{
    if (!Running()) return enough();
    int status = 0;
    for (;;) {
        if (enough()) return true;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            NoteEnd(status, exitCode_, signal_);
            // What was said before the end is still to be read.
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) said_.append(buffer, static_cast<std::size_t>(n));
            return enough();
        }
        if (done < 0 && errno != EINTR) {  // not ours to wait for: nothing more to learn
            ended_ = true;
            return enough();
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            Kill();
            return false;
        }
        // What it says wakes the wait at once; its end is looked for every 10 ms (a process it started may hold
        // its end of the socket open after it closed its own).
        pollfd input{fd_, POLLIN, 0};
        if (::poll(&input, closed_ ? 0 : 1, static_cast<int>(std::min<long long>(left, 10))) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) said_.append(buffer, static_cast<std::size_t>(n));
            if (n == 0) closed_ = true;  // only its exit is left to wait for
        }
    }
}

bool BoundedWorker::Send(std::string_view question, Clock::time_point until)
{
    while (!question.empty()) {
        if (!Running()) return false;
        // Never a signal for a child that has gone: the write fails instead.
        const ssize_t n = ::send(fd_, question.data(), question.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            question.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            // It closed its end: it has ended, or reads no question again.
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                NoteEnd(status, exitCode_, signal_);
            else
                KillAndCollect(pid_);
            ended_ = true;
            return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            Kill();
            return false;
        }
        pollfd output{fd_, POLLOUT, 0};
        ::poll(&output, 1, static_cast<int>(std::min<long long>(left, 10)));
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            NoteEnd(status, exitCode_, signal_);
        }
    }
    return true;
}

std::optional<std::string> BoundedWorker::NextRecord(Clock::time_point until)
{
    if (!ReadUntil(until, [this] { return said_.find('\0') != std::string::npos; })) return std::nullopt;
    const std::size_t end = said_.find('\0');
    std::string record = said_.substr(0, end);
    said_.erase(0, end + 1);
    return record;
}

std::string BoundedWorker::ReadToEnd(Clock::time_point until)
{
    ReadUntil(until, [] { return false; });
    return std::exchange(said_, {});
}

BoundedRun RunForkedWithin(const std::function<int(int outputFd)>& work, std::chrono::milliseconds deadline)
{
    const Clock::time_point until = Clock::now() + deadline;
    BoundedRun run;
    BoundedWorker child(work);
    if (!child.Started()) return run;
    run.started = true;
    run.output = child.ReadToEnd(until);
    run.ended = !child.TimedOut();
    run.exitCode = child.ExitCode();
    run.signal = child.Signal();
    return run;
}

BoundedRun RunProgramWithin(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds deadline, const std::vector<std::string>& settings)
{
    const Clock::time_point until = Clock::now() + deadline;
    BoundedRun run;
    LetChildrenBeWaitedFor();
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment is made here: the child of a program with threads may not change its own.
    std::vector<std::string> environment = settings;
    for (char** setting = environ; *setting; ++setting) {
        const std::string_view one(*setting);
        const std::string_view name = one.substr(0, one.find('='));
        const bool replaced = std::any_of(settings.begin(), settings.end(), [name](const std::string& s) {
            return s.size() > name.size() && s.compare(0, name.size(), name) == 0 && s[name.size()] == '=';
        });
        if (!replaced) environment.emplace_back(one);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Whether the program could be started comes back through a pipe closed by exec: an errno when it could not.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    const pid_t pid = ForkBounded(ends);
    if (pid < 0) {
        run.startError = errno;
        return run;
    }
    if (pid == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0 && input != 0) {
            ::dup2(input, 0);
            ::close(input);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)!::write(ends[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(ends[1]);
    int error = 0;
    ssize_t n = 0;
    while ((n = ::read(ends[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(ends[0]);
    if (n > 0) {  // not started: collected at once
        run.startError = error;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return run;
    }
    run.started = true;
    // Its end is looked for every 10 ms until the deadline; then it is killed with its group.
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.ended = true;
            NoteEnd(status, run.exitCode, run.signal);
            return run;
        }
        if (done < 0 && errno != EINTR) return run;  // not ours to wait for: nothing more to learn
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        const timespec pause{0, static_cast<long>(std::min<long long>(left, 10)) * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    KillAndCollect(pid);
    return run;
}

}  // namespace installers::fonts
