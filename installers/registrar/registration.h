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
};

// The step of one ticked entry: {program, <install folder>/<caption>}, or {program} for the runtime entry.
RegistrationStep PlanStep(const std::string& caption, const std::filesystem::path& installFolder,
                          const platform::textfile::RegistryStore& settings);

// Starts the program and waits until it ends, letting events run and waiting 100 ms between looks.
// Its exit code (a signal's end gives 128 + the signal), or empty when it could not be started.
std::optional<int> RunAndWait(const std::vector<std::string>& arguments, const std::function<void()>& letEventsRun);

// Waits `ms` milliseconds on the monotonic clock, letting events run meanwhile.
void WaitMilliseconds(int ms, const std::function<void()>& letEventsRun);

// The line reported for a step: built in, its exit code, or that it could not be started.
std::string StepResultText(const RegistrationStep& step, const std::optional<int>& exitCode);

// A message when the install folder does not exist (empty when it does).
std::string InstallFolderProblem(const std::filesystem::path& installFolder);

}  // namespace installers::registrar
