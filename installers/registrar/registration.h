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

// Starts the program in `folder` (the caller's current folder when empty) and waits until it ends, letting
// events run and looking every 100 ms. Its exit code (a signal's end gives 128 + the signal), or empty when
// it could not be started or the wait was stopped. A stopped wait ends the command and whatever it started
// (asked to end; made to end when it has not within a moment).
std::optional<int> RunAndWait(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                              const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting = {});

// Waits `ms` milliseconds on the monotonic clock, letting events run meanwhile; returns early when
// `stopWaiting` says so.
void WaitMilliseconds(int ms, const LetEventsRun& letEventsRun, const StopWaiting& stopWaiting = {});

// The line reported for a step: built in, its exit code, or that it could not be started.
std::string StepResultText(const RegistrationStep& step, const std::optional<int>& exitCode);

// A message when the install folder does not exist (empty when it does).
std::string InstallFolderProblem(const std::filesystem::path& installFolder);

}  // namespace installers::registrar
