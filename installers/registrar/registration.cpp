#include "installers/registrar/registration.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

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

enum class Look { Running, Ended, Lost };

// Whether the process still runs; once it has ended (and been reaped) `status` holds its end.
Look LookAt(pid_t pid, int& status)
{
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return Look::Ended;
        if (done == 0) return Look::Running;
        if (errno != EINTR) return Look::Lost;  // no such child to wait for
    }
}

// Ends a command whose wait was given up: its process group (the command and what it started) is asked to
// end, and made to end when it has not within a moment, so that nothing of it outlives the closed window.
void EndCommand(pid_t pid)
{
    ::kill(-pid, SIGTERM);
    ::kill(-pid, SIGCONT);  // a stopped command takes its end too
    int status = 0;
    const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (LookAt(pid, status) == Look::Running) {
        if (std::chrono::steady_clock::now() >= grace) {
            ::kill(-pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::optional<int> RunAndWait(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                              const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting)
{
    if (arguments.empty()) return std::nullopt;
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // A process group of its own, so that a closed window can end the command with what it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return std::nullopt;

    int status = 0;
    for (Look look = LookAt(pid, status); look != Look::Ended; look = LookAt(pid, status)) {
        if (look == Look::Lost) return std::nullopt;
        if (stopWaiting && stopWaiting()) {
            EndCommand(pid);
            return std::nullopt;
        }
        WaitMilliseconds(100, letEventsRun, stopWaiting);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

std::string StepResultText(const RegistrationStep& step, const std::optional<int>& exitCode)
{
    if (step.arguments.empty())
        return step.caption + ": programlara yerleşik / built into the programs";
    if (!exitCode) return step.caption + ": başlatılamadı / could not be started (" + step.arguments[0] + ")";
    return step.caption + ": çıkış kodu / exit code " + std::to_string(*exitCode);
}

std::string InstallFolderProblem(const std::filesystem::path& installFolder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(installFolder, ec)) return {};
    return "Kurulum klasörü yok / The install folder does not exist: " + installFolder.string();
}

}  // namespace installers::registrar
