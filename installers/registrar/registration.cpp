#include "installers/registrar/registration.h"

#include <cerrno>
#include <chrono>
#include <csignal>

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
    RegistrationStep step{caption, {}};
    const std::string program = settings.Read(kCommandsKey, caption).value_or("");
    if (program.empty()) return step;
    step.arguments.push_back(program);
    if (caption.find(kRuntimeCaption) == std::string::npos) step.arguments.push_back((installFolder / caption).string());
    return step;
}

void WaitMilliseconds(int ms, const std::function<void()>& letEventsRun)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (letEventsRun) letEventsRun();
    } while (std::chrono::steady_clock::now() < end);
}

std::optional<int> RunAndWait(const std::vector<std::string>& arguments, const std::function<void()>& letEventsRun)
{
    if (arguments.empty()) return std::nullopt;
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (letEventsRun) letEventsRun();
        WaitMilliseconds(100, letEventsRun);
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
