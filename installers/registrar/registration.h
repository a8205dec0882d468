#pragma once
// What the control registration installer runs: per ticked entry, the registration command set for it in the
// registry store (none by default: on Linux every control is built into the programs), started with an
// argument list and waited for on a monotonic clock.

#include "platform/textfile/registry_store.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace installers::registrar {

constexpr int kEntryCount = 12;
// The runtime entry: its command runs without the file as argument.
constexpr const char* kRuntimeCaption = "KIV Runtime Setup";
// One value per entry caption: the program that registers it (searched on the path when it holds no "/").
constexpr const char* kCommandsKey = "HKEY_CURRENT_USER\\Software\\KIVORA\\KIVocx_Reg\\Commands";

const std::array<const char*, kEntryCount>& EntryCaptions();

struct RegistrationStep {
    std::string caption;
    std::vector<std::string> arguments;  // program first; empty when nothing is set (built into the programs)
    std::filesystem::path folder;        // the command's current folder: the install folder
};

// The step of one ticked entry: {program, <install folder>/<caption>}, or {program} for the runtime entry,
// run in the install folder (the runtime setup learns the folder only that way).
RegistrationStep PlanStep(const std::string& caption, const std::filesystem::path& installFolder,
                          const platform::textfile::RegistryStore& settings);

// Lets events run for at most `maxMs` milliseconds, sleeping while none come; it may return as soon as some
// have run. Empty: nothing runs, the time is slept.
using LetEventsRun = std::function<void(int maxMs)>;
// Asked between looks: true ends the wait early (the window was closed).
using StopWaiting = std::function<bool()>;

// How a command's run ended.
struct CommandEnd {
    // Its exit code (a signal's end gives 128 + the signal); empty when it could not be started, was stopped
    // or the wait was given up.
    std::optional<int> exitCode;
    // The signal that stopped the command (one waiting for the terminal, say), or kStoppedInGroup when a
    // process it started stopped; it was then ended. 0 otherwise.
    int stopSignal = 0;
    // The processes the command left running (or stopped) in its group when it ended, and what they started,
    // "<name> (<number>)"; they were ended.
    std::vector<std::string> leftRunning;
    // The processes ended when the command stopped or its wait was given up, "<name> (<number>)": the command
    // first, then everything it started, wherever it went (another group, another session, this program's care).
    // Only what was seen to end is named.
    std::vector<std::string> ended;
    // The processes of the command that still ran when the ending gave up (made to end, or found too late).
    std::vector<std::string> stillRunning;
    // The processes a command that ended by itself left running outside its group (in a group or session of
    // their own: a service it meant to start), which run on; not ended.
    std::vector<std::string> runningOn;
    // What became of the command's keeper (command_keeper.h) during the wait: ended from outside (by the command,
    // say: its exit code can no longer be learnt) or stopped (it could no longer say the command had ended). The
    // command was then ended with everything of it, named in `ended`.
    enum class KeeperFault { None, Ended, Stopped } keeperFault = KeeperFault::None;
};
constexpr int kStoppedInGroup = -1;

// Starts the program in `folder` (the caller's current folder when empty), in a process group of its own, with
// /dev/null as its input and under a keeper of its own (command_keeper.h), below which stays every process
// descended from it, and waits until it ends, letting events run and looking every 100 ms. What the command
// leaves running (or stopped) in its group when it ends is ended as well and named; what it put in a group or
// session of its own then runs on, and is named as running on. A command that stops or one of whose group's
// processes stops, and one whose wait is given up, is ended with every process descended from it, wherever it
// went (another group, another session, the keeper's care when its parent ended), and nothing else: the process
// table is read again until none of them runs and none can come any more. Each process is asked to end, and made
// to end after 0.3 s, those found later at once; the ending gives up after 5 s, naming what still runs. So is a
// command whose keeper was ended from outside or stopped (by the command itself, say): what is left of it is
// ended and named, and the wait never outlasts the command nor goes on for ever.
// SIGCHLD, when ignored, is set back to its default so that the command's end can be waited for.
CommandEnd RunAndWait(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                      const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting = {});

// From now on every signal that would end the program and can be caught, but the program's own faults (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, the real-time signals and the like), ends the
// commands running with everything of them, as a given-up wait does, names what was ended on standard error,
// and then ends the program as it otherwise would. The signals are held off in this thread and the threads it
// starts and heard by a thread of their own; call it before any other thread starts. One ignored from the start
// stays ignored. The program's end by exit() during a wait (the toolkit's, when the display goes away) ends and
// names the commands running the same way.
void EndCommandsOnSignals();

// Waits `ms` milliseconds on the monotonic clock, letting events run meanwhile; returns early when
// `stopWaiting` says so.
void WaitMilliseconds(int ms, const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting = {});

// The line reported for a step: built in, its exit code (with the processes it left running in its group, which
// were ended, and those it left running elsewhere, which run on), that it stopped and was ended (naming what was
// ended), or that it could not be started; and what still runs that could not be ended.
std::string StepResultText(const RegistrationStep& step, const CommandEnd& end);

// The line naming what a close of the window during the step ended.
std::string ClosedDuringStepText(const RegistrationStep& step, const CommandEnd& end);

// A registration pass under way, for as long as the object lives (a pass started during another's wait nests in
// it): the lines of the steps it has done, which an end of the program that cuts it short (a signal, the display
// gone) names before what it ended, as a close of the window does.
class PassUnderWay {
public:
    PassUnderWay();
    ~PassUnderWay();
    PassUnderWay(const PassUnderWay&) = delete;
    PassUnderWay& operator=(const PassUnderWay&) = delete;
    // Notes a step's line (StepResultText) once the step is done.
    void StepDone(const std::string& line);
};
// Under the lock of the running commands: the lines of the steps done by the passes under way, in order.
std::vector<std::string> StepsDoneInPassesUnderWay();

// A message when the install folder does not exist (empty when it does).
std::string InstallFolderProblem(const std::filesystem::path& installFolder);

// A message when the settings could not be read (empty when they were, or when there is no file yet): the
// commands are then unknown and nothing is run.
std::string SettingsProblem(const platform::textfile::RegistryStore& settings);

}  // namespace installers::registrar
