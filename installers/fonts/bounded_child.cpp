#include "installers/fonts/bounded_child.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Reads what the child writes on `fd` (-1 for none) and waits for it to end until the deadline; then kills its
// group (its number, as it leads a group of its own) and itself, and collects it.
void WaitWithin(pid_t pid, int fd, Clock::time_point deadline, BoundedRun& run)
{
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.ended = true;
            break;
        }
        if (done < 0 && errno != EINTR) break;  // not ours to wait for: nothing more to learn
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        // Output wakes the wait at once; the child's end is looked for every 10 ms.
        pollfd output{fd, POLLIN, 0};
        const int ready = ::poll(&output, fd >= 0 ? 1 : 0, static_cast<int>(std::min<long long>(left, 10)));
        if (ready > 0 && fd >= 0) {
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
            if (n == 0) fd = -1;  // the child closed its end: only its exit is left to wait for
        }
    }
    if (!run.ended) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return;
    }
    // What was written before the end is still in the pipe.
    if (fd >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

// A child forked with a pipe between it and this process (both ends closed on exec), in its bounded state and
// its own process group: the child's id (0 in the child), or -1 with nothing left open when either failed.
pid_t ForkWithPipe(int ends[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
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

BoundedRun RunForkedWithin(const std::function<int(int outputFd)>& work, std::chrono::milliseconds deadline)
{
    const Clock::time_point until = Clock::now() + deadline;
    BoundedRun run;
    LetChildrenBeWaitedFor();
    int ends[2];
    const pid_t pid = ForkWithPipe(ends);
    if (pid < 0) return run;
    if (pid == 0) {
        ::close(ends[0]);
        ::_exit(work(ends[1]));
    }
    ::close(ends[1]);
    run.started = true;
    // The read end does not block: a child that has written part of a line and waits is read up to there.
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    WaitWithin(pid, ends[0], until, run);
    ::close(ends[0]);
    return run;
}

BoundedRun RunProgramWithin(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds deadline)
{
    const Clock::time_point until = Clock::now() + deadline;
    BoundedRun run;
    LetChildrenBeWaitedFor();
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Whether the program could be started comes back through a pipe closed by exec: an errno when it could not.
    int ends[2];
    const pid_t pid = ForkWithPipe(ends);
    if (pid < 0) return run;
    if (pid == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0 && input != 0) {
            ::dup2(input, 0);
            ::close(input);
        }
        ::execvp(argv[0], argv.data());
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
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return run;
    }
    run.started = true;
    WaitWithin(pid, -1, until, run);
    return run;
}

}  // namespace installers::fonts
