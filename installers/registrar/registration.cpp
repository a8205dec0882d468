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

#include <unistd.h>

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
    // With SIGCHLD ignored (inherited from whoever started the program) the command's keeper would be reaped by
    // the system at once, and its end not be waited for.
    struct sigaction childSignal {};
    if (sigaction(SIGCHLD, nullptr, &childSignal) == 0 && childSignal.sa_handler == SIG_IGN) {
        childSignal.sa_handler = SIG_DFL;
        sigaction(SIGCHLD, &childSignal, nullptr);
    }
    std::optional<pid_t> started;
    {
        // Started and noted under the lock: a signal ending the program meanwhile ends it too.
        const RunningCommandsLock lock;
        LetIdleKeepersGo();
        started = StartCommand(arguments, folder);
    }
    if (!started) return {};
    const pid_t pid = *started;

    CommandEnd end;
    for (bool done = false; !done;) {
        {
            const RunningCommandsLock lock;
            const CommandLook look = LookAtCommand(pid);
            done = true;
            if (look.kind == CommandLook::Kind::Ended) {
                // What it left running in its group would run on (or wait stopped) for ever: it is ended too.
                const EndingReport left = EndLeftovers(pid);
                end.leftRunning = left.ended;
                end.stillRunning = left.stillRunning;
                end.runningOn = FinishCommand(pid);
                end.exitCode = look.exitCode;
            } else if (look.kind == CommandLook::Kind::Lost) {
                // Its keeper was ended from outside (by the command, say): what is left of it is ended, so that
                // nothing of it runs on into the next step.
                end.keeperFault = CommandEnd::KeeperFault::Ended;
                NoteEnding(end, EndCommand(pid));
            } else if (look.kind == CommandLook::Kind::KeeperStopped) {
                // A stopped keeper says nothing more, not even the command's end: the pass would wait for ever.
                end.keeperFault = CommandEnd::KeeperFault::Stopped;
                NoteEnding(end, EndCommand(pid));
            } else if (look.kind == CommandLook::Kind::Stopped) {
                end.stopSignal = look.stopSignal;
                NoteEnding(end, EndCommand(pid));
            } else if (MemberOfGroupStopped(ProcessTable(), pid)) {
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

// The processes named after a text.
std::string Named(const std::vector<std::string>& processes)
{
    std::string text;
    for (const std::string& process : processes) text += " " + process;
    return text;
}

// What an ending ended, after the line that says why.
std::string EndedText(const CommandEnd& end)
{
    return end.ended.empty() ? std::string() : ":" + Named(end.ended);
}

// What an ending could not end, and what the command left running on purpose, after the line naming what it ended.
std::string StillRunningText(const CommandEnd& end)
{
    std::string text;
    if (!end.stillRunning.empty()) text += "; hâlâ çalışıyor / still running:" + Named(end.stillRunning);
    if (!end.runningOn.empty()) text += "; çalışmayı sürdürüyor / runs on:" + Named(end.runningOn);
    return text;
}

}  // namespace

std::string StepResultText(const RegistrationStep& step, const CommandEnd& end)
{
    if (step.arguments.empty())
        return step.caption + ": programlara yerleşik / built into the programs";
    if (end.keeperFault == CommandEnd::KeeperFault::Ended)
        return step.caption + ": bekçi süreci dışarıdan sonlandırıldı, çıkış kodu bilinmiyor / its keeper was ended "
                              "from outside, its exit code is unknown; " +
               (end.ended.empty() ? std::string("nothing of it ran any more") : "ended" + EndedText(end)) +
               StillRunningText(end);
    if (end.keeperFault == CommandEnd::KeeperFault::Stopped)
        return step.caption + ": bekçi süreci durduruldu, sonlandırıldı / its keeper was stopped, ended" +
               EndedText(end) + StillRunningText(end);
    if (end.stopSignal == kStoppedInGroup)
        return step.caption + ": başlattığı bir süreç durdu, sonlandırıldı / a process it started stopped, ended" +
               EndedText(end) + StillRunningText(end);
    if (end.stopSignal != 0)
        return step.caption + ": durdu, sonlandırıldı / stopped (signal " + std::to_string(end.stopSignal) +
               "), ended" + EndedText(end) + StillRunningText(end);
    const std::optional<int>& exitCode = end.exitCode;
    if (!exitCode) return step.caption + ": başlatılamadı / could not be started (" + step.arguments[0] + ")";
    std::string text = step.caption + ": çıkış kodu / exit code " + std::to_string(*exitCode);
    if (!end.leftRunning.empty())
        text += "; bıraktığı süreçler sonlandırıldı / processes it left running were ended:" +
                Named(end.leftRunning);
    return text + StillRunningText(end);
}

std::string ClosedDuringStepText(const RegistrationStep& step, const CommandEnd& end)
{
    return step.caption + ": pencere kapatıldı, sonlandırıldı / the window was closed, ended:" + Named(end.ended) +
           StillRunningText(end);
}

namespace {

// The passes under way and the lines of their steps done, kept under the running commands' lock.
struct PassesUnderWay {
    int count = 0;
    std::vector<std::string> stepsDone;
};

PassesUnderWay& ThePasses()
{
    static PassesUnderWay* const passes = new PassesUnderWay;  // read at the program's exit
    return *passes;
}

}  // namespace

PassUnderWay::PassUnderWay()
{
    const RunningCommandsLock lock;
    ++ThePasses().count;
}

PassUnderWay::~PassUnderWay()
{
    const RunningCommandsLock lock;
    // The lines stay while an outer pass is under way: an end cutting it short names them all.
    if (--ThePasses().count == 0) ThePasses().stepsDone.clear();
}

void PassUnderWay::StepDone(const std::string& line)
{
    const RunningCommandsLock lock;
    ThePasses().stepsDone.push_back(line);
}

std::vector<std::string> StepsDoneInPassesUnderWay() { return ThePasses().stepsDone; }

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
