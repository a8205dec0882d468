#pragma once
// A stand-in for fc-cache that notes the home folder it was given and, as fc-cache does, fails without one
// ("No writable cache directories"): put first on PATH, it shows what the installer hands fc-cache without writing
// in anyone's home folder. And a fontconfig configuration keeping its cache in a folder of the test's own, so that
// fontconfig needs no home folder either.

#include "tests/support/scratch_files.h"

#include <filesystem>
#include <string>

namespace test_support {

// Writes `<bin>/fc-cache`: it writes the $HOME it was given ("(not set)" when it was not) to `<bin>/fc-cache.home`,
// ends with 1 when that is not set or empty, else with the number written in `<bin>/fc-cache.code`.
inline void WriteFcCacheNotingItsHome(const std::filesystem::path& bin)
{
    std::filesystem::create_directories(bin);
    WriteBytes(bin / "fc-cache", "#!/bin/sh\n"
                                 "printf '%s' \"${HOME-(not set)}\" > \"$0.home\"\n"
                                 "[ -n \"$HOME\" ] || { echo 'No writable cache directories' >&2; exit 1; }\n"
                                 "exit \"$(cat \"$0.code\")\"\n");
    std::filesystem::permissions(bin / "fc-cache", std::filesystem::perms::owner_all);
}

// Writes a fontconfig configuration that names no fonts folder and keeps its cache in `cache`.
inline void WriteConfigurationWithCacheIn(const std::filesystem::path& file, const std::filesystem::path& cache)
{
    WriteBytes(file,
               "<?xml version=\"1.0\"?>\n<fontconfig>\n<cachedir>" + cache.string() + "</cachedir>\n</fontconfig>\n");
}

}  // namespace test_support
