// Saves of new files on several threads at once give each file the usual permissions for the process's mask and
// leave the mask as it was: reading the mask must not set it, even for a moment.
#include "platform/textfile/file_io.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

TEST(NewFilePermissions, SavesAtOnceOnManyThreadsKeepTheMaskAndItsPermissions)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("textfile");
    const mode_t before = ::umask(027);
    constexpr int threads = 8, filesEach = 150;
    std::vector<std::thread> savers;
    for (int t = 0; t < threads; ++t)
        savers.emplace_back([&folder, t] {
            for (int k = 0; k < filesEach; ++k)
                writeFileAtomically(folder / ("F" + std::to_string(t) + "_" + std::to_string(k) + ".KV3"), "1\r\n");
        });
    for (std::thread& s : savers) s.join();
    const mode_t after = ::umask(before);

    EXPECT_EQ(after, static_cast<mode_t>(027)) << "the process's mask was changed by the saves";
    std::string wrong;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        struct stat st {};
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        if ((st.st_mode & 0777) != 0640) wrong += "\n  " + e.path().filename().string();
    }
    EXPECT_TRUE(wrong.empty()) << "new files not 0640 under the mask 027:" << wrong;
}

}  // namespace
}  // namespace platform::textfile
