#include "installers/registrar/command_keeper.h"

#include "installers/registrar/process_table.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace installers::registrar {
namespace {

// What the keeper says and is told: one word of two numbers, written whole (a pipe takes it at once).
struct Word {
    std::int32_t what = 0;
    std::int32_t value = 0;
};
enum : std::int32_t {
    kStarted = 1,     // value: the command's number
    kNotStarted = 2,  // value: why (an errno)
    kStopped = 3,     // value: the signal that stopped it
    kEnded = 4,       // value: its exit code, 128 + the signal that ended it
    kCollected = 5,   // the command has been collected
    kCollect = 10,    // collect the command once it has ended
    kDismiss = 11,    // end
};

// Everything the keeper needs, made before the fork: the keeper allocates nothing (this program may have threads,
// whose locks a forked child must not wait on).
struct KeeperPlan {
    char* const* argv;
    posix_spawn_file_actions_t* actions;
    posix_spawnattr_t* attributes;
    int reports;  // the keeper's end of what it says
    int orders;   // the keeper's end of what it is told
};

bool WriteWhole(int fd, const Word& word)
{
    for (;;) {
        const ssize_t n = ::write(fd, &word, sizeof word);
        if (n == static_cast<ssize_t>(sizeof word)) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

// Closes every descriptor above the standard three but `a` and `b`: the keeper keeps nothing of this program's
// open (its display connection, the other keepers' pipes), which would outlive the program in it.
void CloseAllBut(int a, int b)
{
    const unsigned low = static_cast<unsigned>(std::min(a, b));
    const unsigned high = static_cast<unsigned>(std::max(a, b));
    const auto closeRange = [](unsigned first, unsigned last) {
        if (first > last) return;
        if (::syscall(SYS_close_range, first, last, 0) == 0) return;
        const long open = ::sysconf(_SC_OPEN_MAX);
        const unsigned end = std::min<unsigned>(last, open > 0 ? static_cast<unsigned>(std::min(open, 65536L)) : 1024U);
        for (unsigned fd = first; fd <= end; ++fd) ::close(static_cast<int>(fd));
    };
    closeRange(3, low - 1);
    closeRange(low + 1, high - 1);
    closeRange(high + 1, ~0U);
}

// The keeper's children, read into `pids` (at most `room`) from the system's list of them; -1 when the system
// keeps no such list.
int ReadOwnChildren(pid_t self, long* pids, int room)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/children", static_cast<int>(self), static_cast<int>(self));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    static char text[16384];
    std::size_t length = 0;
    for (ssize_t n; length < sizeof text - 1 && (n = ::read(fd, text + length, sizeof text - 1 - length)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    int count = 0;
    long pid = 0;
    bool inNumber = false;
    for (std::size_t i = 0; i <= length && count < room; ++i) {
        const char c = i < length ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
            pid = pid * 10 + (c - '0');
            inNumber = true;
        } else if (inNumber) {
            pids[count++] = pid;
            pid = 0;
            inNumber = false;
        }
    }
    return count;
}

// Collects every ended process in the keeper's care but the command while it is to be kept.
void CollectEnded(pid_t self, pid_t command, bool keepCommand)
{
    long children[1024];
    const int count = ReadOwnChildren(self, children, 1024);
    if (count >= 0) {
        for (int i = 0; i < count; ++i)
            if (children[i] != command || !keepCommand) ::waitpid(static_cast<pid_t>(children[i]), nullptr, WNOHANG);
        return;
    }
    // Without the list: any ended child, while the first one found is not the command to be kept.
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) return;
        if (info.si_pid == command && keepCommand) return;
        ::waitpid(info.si_pid, nullptr, WNOHANG);
    }
}

// Ends everything below the keeper, from the top: each child is made to end, and what it started comes into
// the keeper's care as it ends, to be made to end in turn, until the keeper has no child left (or 10 s passed).
// Without the system's list of its children the keeper cannot name them, and leaves them.
void EndEverythingBelow(pid_t self)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        long children[1024];
        const int count = ReadOwnChildren(self, children, 1024);
        if (count <= 0) return;
        // Not collected yet, each number is still its child's: the signal reaches no other process.
        for (int i = 0; i < count; ++i) ::kill(static_cast<pid_t>(children[i]), SIGKILL);
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

[[noreturn]] void KeeperMain(const KeeperPlan& plan)
{
    // No signal reaches the keeper but those that cannot be held off: it must outlive what it keeps (a terminal's
    // Ctrl-C, a hang-up, a signal to this program's group).
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    ::prctl(PR_SET_NAME, "kivocx_keeper", 0, 0, 0);
    CloseAllBut(plan.reports, plan.orders);
    Word word;
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
        WriteWhole(plan.reports, {kNotStarted, errno});
        ::_exit(0);
    }
    // The command runs in a group of its own, never the terminal's foreground: a terminal set to stop background
    // writers ("stty tostop") would stop it on its first line of output, and it would be ended as stopped. Ignored
    // (by what it starts too), that signal lets its writes through; one reading the terminal still stops.
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGTTOU, &ignored, nullptr);
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    const int childEnded = ::signalfd(-1, &childSignal, SFD_CLOEXEC | SFD_NONBLOCK);
    pid_t command = 0;
    const int spawned = ::posix_spawnp(&command, plan.argv[0], plan.actions, plan.attributes, plan.argv, environ);
    if (spawned != 0) {
        WriteWhole(plan.reports, {kNotStarted, spawned});
        ::_exit(0);
    }
    WriteWhole(plan.reports, {kStarted, static_cast<std::int32_t>(command)});
    const pid_t self = ::getpid();
    bool ended = false, collect = false, collected = false;
    for (;;) {
        pollfd waits[2] = {{plan.orders, POLLIN, 0}, {childEnded, POLLIN, 0}};
        // Looked at once a second besides: a child's end is never missed for long, whatever becomes of SIGCHLD.
        ::poll(waits, childEnded >= 0 ? 2 : 1, 1000);
        if (childEnded >= 0) {
            signalfd_siginfo drained[16];
            while (::read(childEnded, drained, sizeof drained) > 0) {
            }
        }
        while (!ended && !collected) {
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(command), &info, WEXITED | WSTOPPED | WNOHANG | WNOWAIT) != 0 ||
                info.si_pid != command)
                break;
            if (info.si_code == CLD_STOPPED) {
                siginfo_t taken{};
                ::waitid(P_PID, static_cast<id_t>(command), &taken, WSTOPPED | WNOHANG);  // told once
                WriteWhole(plan.reports, {kStopped, info.si_status});
                continue;
            }
            ended = true;
            WriteWhole(plan.reports, {kEnded, info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status});
        }
        const auto collectCommand = [&] {
            ::waitpid(command, nullptr, WNOHANG);
            collected = true;
            WriteWhole(plan.reports, {kCollected, 0});
        };
        if (ended && collect && !collected) collectCommand();
        CollectEnded(self, command, !collected);
        if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(plan.orders, &word, sizeof word);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n == static_cast<ssize_t>(sizeof word) && word.what == kCollect) {
            collect = true;
            if (ended && !collected) collectCommand();
            continue;
        }
        if (n == static_cast<ssize_t>(sizeof word) && word.what == kDismiss) ::_exit(0);
        // This program has ended. Had it not collected the command, the pass was cut short: nothing of it runs on.
        if (!collect) EndEverythingBelow(self);
        ::_exit(0);
    }
}

}  // namespace

CommandKeeper::CommandKeeper(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    if (arguments.empty()) return;
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Nothing to read: a command that asks for input gets its end at once instead of waiting for a terminal
    // it cannot read from (it runs in a group of its own, never the terminal's foreground).
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A process group of its own, so that what it leaves in it can be told; no signal held.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);

    int reports[2] = {-1, -1}, orders[2] = {-1, -1};
    if (::pipe2(reports, O_CLOEXEC) == 0 && ::pipe2(orders, O_CLOEXEC) == 0) {
        const KeeperPlan plan{argv.data(), &actions, &attributes, reports[1], orders[0]};
        keeper_ = ::fork();
        if (keeper_ == 0) KeeperMain(plan);
    }
    for (const int fd : {reports[1], orders[0]})
        if (fd >= 0) ::close(fd);
    reports_ = reports[0];
    orders_ = orders[1];
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (keeper_ <= 0) {
        keeper_ = -1;
        return;
    }
    // The keeper says at once whether the command started; it is given a minute on a loaded machine.
    Word word;
    pollfd said{reports_, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              until - std::chrono::steady_clock::now()).count());
        const int ready = ::poll(&said, 1, std::max(1, left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::read(reports_, &word, sizeof word);
        if (n < 0 && errno == EINTR) continue;
        if (n == static_cast<ssize_t>(sizeof word) && word.what == kStarted) command_ = word.value;
        break;
    }
    ::fcntl(reports_, F_SETFL, ::fcntl(reports_, F_GETFL) | O_NONBLOCK);
    if (command_ <= 0) {
        command_ = -1;
        ::kill(keeper_, SIGKILL);
        ::waitpid(keeper_, nullptr, 0);
        keeper_ = -1;
    }
}

CommandKeeper::~CommandKeeper()
{
    // The keeper hears this program's end of the orders close: it ends everything below it unless the command
    // was collected, and goes.
    for (const int fd : {orders_, reports_})
        if (fd >= 0) ::close(fd);
}

void CommandKeeper::Say(int what)
{
    if (orders_ < 0 || keeper_ <= 0 || lost_) return;
    // A keeper ended from outside has closed its end: the write fails, and the SIGPIPE it raises for this thread is
    // taken here instead of ending the program (one already waiting is left as it was).
    sigset_t brokenPipe, before, pending;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    if (!WriteWhole(orders_, {what, 0}) && errno == EPIPE && !alreadyPending) {
        const timespec now{0, 0};
        ::sigtimedwait(&brokenPipe, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void CommandKeeper::Listen()
{
    if (reports_ < 0 || lost_) return;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(reports_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) lost_ = true;  // the keeper has gone
        if (n <= 0) break;
        heard_.append(buffer, static_cast<std::size_t>(n));
    }
    while (heard_.size() >= sizeof(Word)) {
        Word word;
        std::memcpy(&word, heard_.data(), sizeof word);
        heard_.erase(0, sizeof word);
        if (word.what == kStopped) stopSignals_.push_back(word.value);
        if (word.what == kEnded) {
            ended_ = true;
            exitCode_ = word.value;
        }
        if (word.what == kCollected) collected_ = true;
    }
}

int CommandKeeper::TakeStopSignal()
{
    if (stopSignals_.empty()) return 0;
    const int signal = stopSignals_.front();
    stopSignals_.erase(stopSignals_.begin());
    return signal;
}

bool CommandKeeper::Stopped() const
{
    if (keeper_ <= 0 || lost_) return false;
    const std::optional<ProcessEntry> entry = ProcessEntryOf(keeper_);
    return entry && (entry->state == 'T' || entry->state == 't');
}

void CommandKeeper::ContinueIfStopped()
{
    // Not collected yet, the keeper's number is still its own: the signal reaches no other process.
    if (Stopped()) ::kill(keeper_, SIGCONT);
}

void CommandKeeper::Collect(bool endedNow)
{
    if (!collectOrdered_) {
        collectOrdered_ = true;
        Say(kCollect);
    }
    // An ended command is collected at once: waited for (a few seconds at most), so that the keeper can go now.
    Listen();
    if (!ended_ && !endedNow) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!collected_ && !lost_ && std::chrono::steady_clock::now() < until) {
        ContinueIfStopped();  // stopped again from outside, it would say nothing
        pollfd said{reports_, POLLIN, 0};
        ::poll(&said, 1, 10);
        Listen();
    }
}

bool CommandKeeper::DismissIfIdle()
{
    if (keeper_ <= 0) return true;
    Listen();
    if (!lost_) {
        if (!collected_ || !ChildrenOf(keeper_).empty()) return false;
        Say(kDismiss);
    }
    // It goes at once; collected within a few seconds, or made to go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(keeper_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(keeper_, SIGKILL);
            ::waitpid(keeper_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    keeper_ = -1;
    return true;
}

std::vector<long> ChildrenOf(pid_t pid)
{
    std::vector<long> children;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid));
    DIR* tasks = ::opendir(path);
    if (!tasks) return children;
    bool listed = false;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] < '0' || task->d_name[0] > '9') continue;
        FILE* list = std::fopen((std::string(path) + "/" + task->d_name + "/children").c_str(), "re");
        if (!list) continue;
        listed = true;
        for (long child = 0; std::fscanf(list, "%ld", &child) == 1;) children.push_back(child);
        std::fclose(list);
    }
    ::closedir(tasks);
    if (!listed)  // the system keeps no list of children: the process table tells
        for (const ProcessEntry& process : ProcessTable())
            if (process.parent == pid) children.push_back(process.pid);
    return children;
}

bool NothingRunsBelow(pid_t keeper)
{
    std::vector<long> first = ChildrenOf(keeper);
    for (const long child : first) {
        const std::optional<ProcessEntry> entry = ProcessEntryOf(child);
        if (entry && entry->parent == keeper && Live(*entry)) return false;
    }
    std::vector<long> second = ChildrenOf(keeper);
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return std::includes(first.begin(), first.end(), second.begin(), second.end());
}

}  // namespace installers::registrar
