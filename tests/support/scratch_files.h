#pragma once
// Scratch folders under the build tree and whole-file reads and writes, for tests of every folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// A fresh, empty folder <build tree>/<area>/<name>; whatever an earlier run left there is removed. A test run
// under the locale KIV_TEST_LOCALE names (tests/support/locale_of_the_run.cpp) has <area>.<locale> instead, so
// that it and the same test run under the C locale at the same time keep apart.
inline std::filesystem::path ScratchFolder(const std::string& area, const std::string& name)
{
    const char* locale = std::getenv("KIV_TEST_LOCALE");
    const std::string areaOfTheRun = locale != nullptr && *locale != '\0' ? area + "." + locale : area;
    const std::filesystem::path folder = std::filesystem::path(KIV_TEST_BINARY_DIR) / areaOfTheRun / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A fresh, empty folder for the running test: <build tree>/<area>/<suite>_<test> ("/" of parameterised
// names becomes "_").
inline std::filesystem::path ScratchFolderOfThisTest(const std::string& area)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return ScratchFolder(area, name);
}

// Each file of `folder` by name with its bytes ("NAME:bytes"), in the folder's order: to tell that nothing in
// it was written.
inline std::vector<std::string> FilesWithTheirBytes(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back(entry.path().filename().string() + ":" +
                        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every file and folder under `folder`, at any depth: a file as its path from `folder`, ":" and its bytes, a
// folder as its path and "/"; sorted.
inline std::vector<std::string> EverythingUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = std::filesystem::relative(entry.path(), folder).generic_string();
        if (entry.is_directory()) {
            found.push_back(path + "/");
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        found.push_back(path + ":" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The paths of the entries of two EverythingUnder listings that differ: made, changed or gone.
inline std::vector<std::string> ChangedBetween(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    const auto path = [](const std::string& entry) { return entry.substr(0, std::min(entry.find(':'), entry.size())); };
    std::vector<std::string> changed;
    for (const std::string& entry : after)
        if (std::find(before.begin(), before.end(), entry) == before.end()) changed.push_back(path(entry));
    for (const std::string& entry : before)
        if (std::find(after.begin(), after.end(), entry) == after.end()) {
            const std::string p = path(entry);
            if (std::find(changed.begin(), changed.end(), p) == changed.end()) changed.push_back(p + " (gone)");
        }
    return changed;
}

// Writes `bytes` as the whole file, unchanged.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The whole file's bytes (empty when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of what a folder holds, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
