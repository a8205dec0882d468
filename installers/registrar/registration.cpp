#include "installers/registrar/registration.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <time.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace installers::registrar {

const std::array<const char*, kEntryCount>& EntryCaptions()
{
    static const std::array<const char*, kEntryCount> captions = {
        "COMCTL32.OCX", "COMDLG32.OCX", "GLXCTL.OCX",   "MSCOMCTL.OCX", "MSMAPI32.OCX", "MSWINSCK.OCX",
        "PWINPROC.OCX", "RICHTX32.OCX", "TABCTL32.OCX", "WHMOUSE.OCX",  "MSSTDFMT.DLL", kRuntimeCaption};
    return captions;
}

RegistrationStep PlanStep(const std::string& caption, const std::filesystem::path& installFolder,
                          const platform::textfile::RegistryStore& settings)
{
    RegistrationStep step{caption, {}, installFolder};
    const std::string program = settings.Read(kCommandsKey, caption).value_or("");
    if (program.empty()) return step;
    step.arguments.push_back(program);
    if (caption.find(kRuntimeCaption) == std::string::npos) step.arguments.push_back((installFolder / caption).string());
    return step;
}

void WaitMilliseconds(int ms, const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    do {
        if (stopWaiting && stopWaiting()) return;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        const int leftMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        if (letEventsRun)
            letEventsRun(leftMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(leftMs));
    } while (Clock::now() < end);
}

namespace {

enum class Look { Running, Ended, Stopped, Lost };

// Whether the process still runs; once it has ended or stopped, `status` says how. An ended process is left
// uncollected (its number, its group's, stays taken) until Collect.
Look LookAt(pid_t pid, int& status)
{
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR) continue;
            return Look::Lost;  // no such child to wait for
        }
        if (info.si_pid != pid) return Look::Running;
        if (info.si_code == CLD_STOPPED) {
            while (waitpid(pid, &status, WNOHANG | WUNTRACED) < 0 && errno == EINTR) {
            }
            return Look::Stopped;
        }
        return Look::Ended;
    }
}

// Collects an ended process; `status` then says how it ended.
void Collect(pid_t pid, int& status)
{
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// A process, from the process table.
struct ProcessEntry {
    long pid = 0;
    long parent = 0;
    long group = 0;
    long session = 0;
    char state = 0;                 // as the process table gives it: 'T' stopped, 'Z' ended but not yet collected
    unsigned long long started = 0;  // its start time: with its number, it tells the process from a later one
    std::string name;               // the program's name, as the process table gives it
};

std::optional<ProcessEntry> ProcessEntryOf(long pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[1024];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    text[n] = '\0';
    // "<pid> (<name>) <state> <parent> <group> <session> <tty> <tty group> <flags> <4 fault counts> <4 times>
    // <priority> <nice> <threads> <0> <start time> ...": the name may hold anything, so it is passed by its last ")".
    const char* openName = std::strchr(text, '(');
    const char* afterName = std::strrchr(text, ')');
    ProcessEntry entry;
    entry.pid = pid;
    if (!openName || !afterName || afterName < openName ||
        std::sscanf(afterName + 1, " %c %ld %ld %ld %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &entry.state, &entry.parent, &entry.group, &entry.session, &entry.started) != 5)
        return std::nullopt;
    entry.name = std::string(openName + 1, afterName);
    return entry;
}

std::vector<ProcessEntry> ProcessTable()
{
    std::vector<ProcessEntry> table;
    DIR* processes = ::opendir("/proc");
    if (!processes) return table;
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        if (std::optional<ProcessEntry> process = ProcessEntryOf(pid)) table.push_back(std::move(*process));
    }
    ::closedir(processes);
    return table;
}

std::string NameOf(const ProcessEntry& process) { return process.name + " (" + std::to_string(process.pid) + ")"; }

bool Live(const ProcessEntry& process) { return process.state != 'Z' && process.state != 'X'; }

// The processes of the group but its leader (the command or ones it started), read from the process table, as
// the group's other members are not ours to wait for.
std::vector<ProcessEntry> MembersOfGroup(pid_t group)
{
    std::vector<ProcessEntry> members = ProcessTable();
    std::erase_if(members, [group](const ProcessEntry& p) { return p.group != group || p.pid == group; });
    return members;
}

// Whether a process of the group (the command or one it started, the leader aside) is stopped: it would wait
// for ever, and the command with it.
bool MemberOfGroupStopped(pid_t group)
{
    const std::vector<ProcessEntry> members = MembersOfGroup(group);
    return std::any_of(members.begin(), members.end(), [](const ProcessEntry& m) { return m.state == 'T'; });
}

// The members of the group that still run or wait stopped (not those ended and waiting to be collected).
std::vector<ProcessEntry> LiveMembersOfGroup(pid_t group)
{
    std::vector<ProcessEntry> members = MembersOfGroup(group);
    std::erase_if(members, [](const ProcessEntry& m) { return !Live(m); });
    return members;
}

// The process groups of the commands running, for the signal handler (which can reach only static storage).
// A pass started during another's wait runs its command beside the first, hence more than one slot.
constexpr int kGroupSlots = 32;
std::array<std::atomic<pid_t>, kGroupSlots> runningGroups{};

int ClaimGroupSlot(pid_t group)
{
    for (int i = 0; i < kGroupSlots; ++i) {
        pid_t none = 0;
        if (runningGroups[i].compare_exchange_strong(none, group)) return i;
    }
    return -1;
}

long MonotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool LeaderEnded(pid_t leader)
{
    siginfo_t info{};
    // WNOWAIT leaves an ended leader unreaped, so that its identifier (the group's) is not given to another
    // process before the group is sent its SIGKILL.
    if (waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
    return info.si_pid == leader;
}

// Ends command groups: each is asked to end (a stopped one is let go on to take it) and, once its leader has
// ended or 0.3 s have passed, sent SIGKILL, so that a process of the command that ignores SIGTERM does not
// outlive it. Leaders are left unreaped. Uses only calls a signal handler may make.
void EndGroups(const pid_t* leaders, int count)
{
    // Each leader by its number too: a command that left its group for the program's own is not reached by its
    // group's signal. An uncollected leader keeps its number.
    for (int i = 0; i < count; ++i) {
        if (leaders[i] <= 0) continue;
        for (const int signal : {SIGTERM, SIGCONT}) {
            ::kill(-leaders[i], signal);
            ::kill(leaders[i], signal);
        }
    }
    const long grace = MonotonicMs() + 300;
    for (;;) {
        bool allEnded = true;
        for (int i = 0; i < count; ++i)
            if (leaders[i] > 0 && !LeaderEnded(leaders[i])) allEnded = false;
        if (allEnded || MonotonicMs() >= grace) break;
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    for (int i = 0; i < count; ++i)
        if (leaders[i] > 0) {
            ::kill(-leaders[i], SIGKILL);
            ::kill(leaders[i], SIGKILL);
        }
}

// Ends what a command that has ended (its leader not yet collected, so that its number, the group's, is not given
// to another process) left running in its group: asked to end (a stopped one let go on to take it) and, once
// none is left or 0.3 s have passed, made to. The processes found are named "<name> (<number>)".
std::vector<std::string> EndLeftovers(pid_t leader)
{
    std::vector<std::string> named;
    const std::vector<ProcessEntry> left = LiveMembersOfGroup(leader);
    if (left.empty()) return named;
    for (const ProcessEntry& member : left) named.push_back(NameOf(member));
    ::kill(-leader, SIGTERM);
    ::kill(-leader, SIGCONT);
    const long grace = MonotonicMs() + 300;
    while (!LiveMembersOfGroup(leader).empty() && MonotonicMs() < grace)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(-leader, SIGKILL);
    return named;
}

// A process the command started that is not ours to wait for, held by a process file descriptor where the
// system has them, so that a signal never reaches a later process given the same number.
class StrayProcess {
public:
    explicit StrayProcess(const ProcessEntry& process) : pid_(static_cast<pid_t>(process.pid))
    {
        fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        // The number may have passed to another process since the table was read: the start time tells.
        const std::optional<ProcessEntry> now = ProcessEntryOf(process.pid);
        if (!now || now->started != process.started) gone_ = true;
    }
    ~StrayProcess()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    StrayProcess(const StrayProcess&) = delete;
    StrayProcess& operator=(const StrayProcess&) = delete;

    void Signal(int signal) const
    {
        if (gone_) return;
        if (fd_ >= 0)
            ::syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0);
        else
            ::kill(pid_, signal);
    }
    bool Ended() const
    {
        if (gone_) return true;
        const std::optional<ProcessEntry> now = ProcessEntryOf(pid_);
        return !now || !Live(*now);
    }

private:
    pid_t pid_;
    int fd_ = -1;
    bool gone_ = false;
};

// Ends a command whose wait was given up, with what it started: its process group, the command itself (it may
// have left its group, into the program's own, where no signal to its group reaches it) and the processes it
// started that are in another group of the program's session (the program's own group, or one of their own: a
// job of a shell with job control). Each is asked to end (a stopped one let go on to take it) and, once all have
// ended or 0.3 s have passed, made to; the command is then collected, within a few seconds. A process the
// command put in a session of its own is left alone. Returns the processes ended, named "<name> (<number>)", the
// command first.
std::vector<std::string> EndCommand(pid_t pid)
{
    const std::vector<ProcessEntry> table = ProcessTable();
    std::vector<std::string> named;
    for (const ProcessEntry& process : table)
        if (process.pid == pid) named.push_back(NameOf(process));
    for (const ProcessEntry& process : table)
        if (process.group == pid && process.pid != pid && Live(process)) named.push_back(NameOf(process));
    // Its descendants, by their parents, that are out of its group but in the program's session.
    const long ownSession = ::getsid(0);
    std::vector<long> descendants{pid};
    std::vector<std::unique_ptr<StrayProcess>> strays;
    for (std::size_t i = 0; i < descendants.size(); ++i)
        for (const ProcessEntry& process : table) {
            if (process.parent != descendants[i] || process.pid == ::getpid()) continue;
            descendants.push_back(process.pid);
            if (process.group != pid && process.session == ownSession && Live(process)) {
                strays.push_back(std::make_unique<StrayProcess>(process));
                named.push_back(NameOf(process));
            }
        }
    const auto signalAll = [&](int signal) {
        ::kill(-pid, signal);
        ::kill(pid, signal);  // not yet collected: its number is still its own
        for (const auto& stray : strays) stray->Signal(signal);
    };
    signalAll(SIGTERM);
    signalAll(SIGCONT);
    const long grace = MonotonicMs() + 300;
    const auto allEnded = [&] {
        return LeaderEnded(pid) && std::all_of(strays.begin(), strays.end(), [](const auto& s) { return s->Ended(); });
    };
    while (!allEnded() && MonotonicMs() < grace) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    signalAll(SIGKILL);
    const long collectBy = MonotonicMs() + 5000;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0 && MonotonicMs() < collectBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return named;
}

// The signals that end the program when they come from outside and that a handler can catch: all whose default
// action ends the process, but those a fault of the program itself raises (its own end is then no business
// of the commands', and the sanitizers report it), and SIGTRAP, which belongs to debuggers.
std::vector<int> EndingSignals()
{
    std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int s : EndingSignals()) sigaddset(&set, s);
    return set;
}

void EndCommandsThenEnd(int signal)
{
    const int savedErrno = errno;
    pid_t leaders[kGroupSlots];
    for (int i = 0; i < kGroupSlots; ++i) leaders[i] = runningGroups[i].load();
    EndGroups(leaders, kGroupSlots);
    // The signal then does what it would have done: the handler was reset on entry, and the signal, blocked
    // while the handler runs, is taken when it returns.
    ::raise(signal);
    errno = savedErrno;
}

// Holds off the ending signals while a command is started and its group noted, so that none ends the program
// between the two.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        const sigset_t held = EndingSignalSet();
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// At the program's end by exit() (the toolkit ends it so when its display goes away: the user logged out, the X
// server died) no signal comes: the commands still running are ended with what they started, as a given-up wait
// ends them, and what was ended is named on standard error.
void EndCommandsAtExit()
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        const pid_t leader = slot.exchange(0);
        if (leader <= 0) continue;
        std::string line = "KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a registration, "
                           "ended:";
        for (const std::string& process : EndCommand(leader)) line += " " + process;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
}

}  // namespace

void EndCommandsOnSignals()
{
    static bool endsAtExit = false;
    if (!endsAtExit) endsAtExit = std::atexit(EndCommandsAtExit) == 0;
    struct sigaction action {};
    action.sa_handler = EndCommandsThenEnd;
    action.sa_mask = EndingSignalSet();
    action.sa_flags = SA_RESETHAND;
    for (const int s : EndingSignals()) {
        // A signal ignored from the start (nohup, a script's background job) was meant not to end the program.
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

CommandEnd RunAndWait(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                      const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting)
{
    if (arguments.empty()) return {};
    // With SIGCHLD ignored (inherited from whoever started the program) an ended command would be reaped by
    // the system at once: its exit code lost, and its identifier free before its group is sent SIGKILL.
    struct sigaction childSignal {};
    if (sigaction(SIGCHLD, nullptr, &childSignal) == 0 && childSignal.sa_handler == SIG_IGN) {
        childSignal.sa_handler = SIG_DFL;
        sigaction(SIGCHLD, &childSignal, nullptr);
    }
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
    // A process group of its own, so that a closed window can end the command with what it started; the
    // signals held here are not held in the command.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    int slot = -1;
    int started = 0;
    {
        const EndingSignalsHeld held;
        started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        if (started == 0) slot = ClaimGroupSlot(pid);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return {};

    CommandEnd end;
    int status = 0;
    for (Look look = LookAt(pid, status);; look = LookAt(pid, status)) {
        if (look == Look::Ended) {
            // What it left running in its group would run on (or wait stopped) for ever: it is ended too.
            end.leftRunning = EndLeftovers(pid);
            Collect(pid, status);
            if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) end.exitCode = 128 + WTERMSIG(status);
            break;
        }
        if (look == Look::Lost) break;
        if (look == Look::Stopped) {
            end.stopSignal = WSTOPSIG(status);
            end.ended = EndCommand(pid);
            break;
        }
        if (MemberOfGroupStopped(pid)) {
            end.stopSignal = kStoppedInGroup;
            end.ended = EndCommand(pid);
            break;
        }
        if (stopWaiting && stopWaiting()) {
            end.ended = EndCommand(pid);
            break;
        }
        WaitMilliseconds(100, letEventsRun, stopWaiting);
    }
    if (slot >= 0) runningGroups[slot] = 0;
    return end;
}

std::string StepResultText(const RegistrationStep& step, const CommandEnd& end)
{
    if (step.arguments.empty())
        return step.caption + ": programlara yerleşik / built into the programs";
    if (end.stopSignal == kStoppedInGroup)
        return step.caption + ": başlattığı bir süreç durdu, sonlandırıldı / a process it started stopped, ended";
    if (end.stopSignal != 0)
        return step.caption + ": durdu, sonlandırıldı / stopped (signal " + std::to_string(end.stopSignal) +
               "), ended";
    const std::optional<int>& exitCode = end.exitCode;
    if (!exitCode) return step.caption + ": başlatılamadı / could not be started (" + step.arguments[0] + ")";
    std::string text = step.caption + ": çıkış kodu / exit code " + std::to_string(*exitCode);
    if (!end.leftRunning.empty()) {
        text += "; bıraktığı süreçler sonlandırıldı / processes it left running were ended:";
        for (const std::string& process : end.leftRunning) text += " " + process;
    }
    return text;
}

std::string ClosedDuringStepText(const RegistrationStep& step, const CommandEnd& end)
{
    std::string text = step.caption + ": pencere kapatıldı, sonlandırıldı / the window was closed, ended:";
    for (const std::string& process : end.ended) text += " " + process;
    return text;
}

std::string InstallFolderProblem(const std::filesystem::path& installFolder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(installFolder, ec)) return {};
    return "Kurulum klasörü yok / The install folder does not exist: " + installFolder.string();
}

std::string SettingsProblem(const platform::textfile::RegistryStore& settings)
{
    if (!settings.LoadFailed()) return {};
    return "Ayar dosyası okunamadı, bir şey çalıştırılmadı / The settings file could not be read, nothing was run: " +
           settings.File().string();
}

}  // namespace installers::registrar
