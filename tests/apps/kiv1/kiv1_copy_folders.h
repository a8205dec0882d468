#pragma once
// The folders by which a later start of Kiv1 finds the running copy (the runtime and temporary folders), and those
// it keeps its settings in (home, settings), made the test's own for the copies a test starts, so that no copy of
// another test or of the user is found.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_files.h"

namespace kiv1 {

// Makes the folders under the scratch folder `name` of this test (the runtime folder short, under /tmp, as the
// desktop's is: a socket's name has at most 107 characters) and sets them in the environment; `runtime` is the
// runtime folder, for the test to remove.
inline void UseCopyFoldersOfThisTest(const std::string& name, std::filesystem::path& runtime)
{
    const std::filesystem::path scratch = test_support::ScratchFolderOfThisTest(name);
    for (const char* folder : {"tmp", "home", "config"}) std::filesystem::create_directories(scratch / folder);
    char made[] = "/tmp/kiv1-run-XXXXXX";
    ASSERT_NE(::mkdtemp(made), nullptr);
    runtime = made;
    ::setenv("XDG_RUNTIME_DIR", made, 1);
    ::setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
    ::setenv("HOME", (scratch / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
}

}  // namespace kiv1
