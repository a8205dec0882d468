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
    // The processes of the command that were made to end and still ran when the ending gave up.
    std::vector<std::string> stillRunning;
};
constexpr int kStoppedInGroup = -1;

// Starts the program in `folder` (the caller's current folder when empty), in a process group of its own and
// with /dev/null as its input, and waits until it ends, letting events run and looking every 100 ms. What the
// command leaves running (or stopped) in its group when it ends is ended as well and named; what it put in a
// session of its own then runs on. A command that stops or one of whose group's processes stops, and one whose
// wait is given up, is ended with everything it started: its group, and every process descended from it, in
// another group or session too, or come into this program's care when its parent ended (the caller is made the
// subreaper of its descendants, so that a daemon forked twice is still found). The process table is read again
// until nothing of the command runs: each process is asked to end, and made to end after 0.3 s, those found later
// at once; within a few seconds the command is collected.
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

// The line reported for a step: built in, its exit code (with the processes it left running, which were
// ended), that it stopped and was ended, or that it could not be started.
std::string StepResultText(const RegistrationStep& step, const CommandEnd& end);

// The line naming what a close of the window during the step ended.
std::string ClosedDuringStepText(const RegistrationStep& step, const CommandEnd& end);

// A message when the install folder does not exist (empty when it does).
std::string InstallFolderProblem(const std::filesystem::path& installFolder);

// A message when the settings could not be read (empty when they were, or when there is no file yet): the
// commands are then unknown and nothing is run.
std::string SettingsProblem(const platform::textfile::RegistryStore& settings);

}  // namespace installers::registrar
