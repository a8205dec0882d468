// The print files beside the model, and which of them is the newer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::print {

// The model path (folder and name, without extension) with the print file's extension (".PRN" or ".GPR");
// a model path that still ends in ".KV1" or ".KV3" loses it first. The path keeps its letter case.
std::filesystem::path PrintFileName(const std::string& modelPath, const std::string& extension);

// A print file counts as present when it exists and is not empty.
bool PrintFilePresent(const std::filesystem::path& file);

// The newer of the two files by full modification time (the ".PRN" file when both are equally old); the
// one that exists when only one does; nothing when neither does.
std::optional<std::filesystem::path> NewerPrintFile(const std::filesystem::path& gpr, const std::filesystem::path& prn);

// The text in code page 1254; a character the code page cannot hold becomes "?".
std::string EncodeCp1254(const std::string& utf8);

// Today's date as month-day-year, "12-31-2026".
std::string TodayReportDate();

}  // namespace platform::print
