#include "installers/registrar/registration.h"

#include "installers/registrar/process_table.h"
#include "installers/registrar/running_commands.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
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

// Whether a process of the group (the command or one it started, the leader aside) is stopped: it would wait
// for ever, and the command with it.
bool MemberOfGroupStopped(const std::vector<ProcessEntry>& table, pid_t group)
{
    return std::any_of(table.begin(), table.end(),
                       [group](const ProcessEntry& p) { return p.group == group && p.pid != group && p.state == 'T'; });
}

// The ending of a command whose wait was given up, into its end.
void NoteEnding(CommandEnd& end, const EndingReport& report)
{
    end.ended = report.ended;
    end.stillRunning = report.stillRunning;
}

}  // namespace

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
    // What the command starts stays in this program's care when its parent ends, so that it can still be found.
    AdoptOrphans();
    pid_t pid = 0;
    int started = 0;
    {
        // Started and noted under the lock: a signal ending the program meanwhile ends it too.
        const RunningCommandsLock lock;
        std::vector<ChildKey> childrenBefore = ChildrenNow();
        started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        if (started == 0) NoteStarted(pid, std::move(childrenBefore));
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return {};

    CommandEnd end;
    int status = 0;
    for (bool done = false; !done;) {
        {
            const RunningCommandsLock lock;
            const Look look = LookAt(pid, status);
            const std::vector<ProcessEntry> table = ProcessTable();
            LookAfterOrphans(table);
            done = true;
            if (look == Look::Ended) {
                // What it left running in its group would run on (or wait stopped) for ever: it is ended too.
                const EndingReport left = EndLeftovers(pid);
                end.leftRunning = left.ended;
                end.stillRunning = left.stillRunning;
                Collect(pid, status);
                NoteEnded(pid);
                if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
                if (WIFSIGNALED(status)) end.exitCode = 128 + WTERMSIG(status);
            } else if (look == Look::Lost) {
                NoteEnded(pid);
            } else if (look == Look::Stopped) {
                end.stopSignal = WSTOPSIG(status);
                NoteEnding(end, EndCommand(pid));
            } else if (MemberOfGroupStopped(table, pid)) {
                end.stopSignal = kStoppedInGroup;
                NoteEnding(end, EndCommand(pid));
            } else if (stopWaiting && stopWaiting()) {
                NoteEnding(end, EndCommand(pid));
            } else {
                done = false;
            }
        }
        if (!done) WaitMilliseconds(100, letEventsRun, stopWaiting);
    }
    return end;
}

namespace {

// What an ending could not end, after the line naming what it ended.
std::string StillRunningText(const CommandEnd& end)
{
    if (end.stillRunning.empty()) return {};
    std::string text = "; hâlâ çalışıyor / still running:";
    for (const std::string& process : end.stillRunning) text += " " + process;
    return text;
}

}  // namespace

std::string StepResultText(const RegistrationStep& step, const CommandEnd& end)
{
    if (step.arguments.empty())
        return step.caption + ": programlara yerleşik / built into the programs";
    if (end.stopSignal == kStoppedInGroup)
        return step.caption + ": başlattığı bir süreç durdu, sonlandırıldı / a process it started stopped, ended" +
               StillRunningText(end);
    if (end.stopSignal != 0)
        return step.caption + ": durdu, sonlandırıldı / stopped (signal " + std::to_string(end.stopSignal) +
               "), ended" + StillRunningText(end);
    const std::optional<int>& exitCode = end.exitCode;
    if (!exitCode) return step.caption + ": başlatılamadı / could not be started (" + step.arguments[0] + ")";
    std::string text = step.caption + ": çıkış kodu / exit code " + std::to_string(*exitCode);
    if (!end.leftRunning.empty()) {
        text += "; bıraktığı süreçler sonlandırıldı / processes it left running were ended:";
        for (const std::string& process : end.leftRunning) text += " " + process;
    }
    return text + StillRunningText(end);
}

std::string ClosedDuringStepText(const RegistrationStep& step, const CommandEnd& end)
{
    std::string text = step.caption + ": pencere kapatıldı, sonlandırıldı / the window was closed, ended:";
    for (const std::string& process : end.ended) text += " " + process;
    return text + StillRunningText(end);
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
