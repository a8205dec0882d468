// A file of a long name, up to the 255 bytes a folder takes, is saved: the temporary file the write goes
// through first carries the name cut to leave room for its mark, so that a model named with 251 letters (and
// ".KV3") was refused as "cannot be written" though the file itself may have that name.
#include "platform/textfile/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_files.h"

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

TEST(LongFileNameSave, ANameOfTheLongestLengthIsWrittenAndItsTemporaryNameKnown)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("long_file_name_save");
    // 255 bytes of ASCII; 255 bytes ending in two-byte Turkish letters, so that the cut falls inside one.
    std::string turkish;
    while (turkish.size() + 2 <= 251) turkish += "\xC4\xB0";  // İ
    turkish += std::string(255 - turkish.size() - 4, 'x') + ".KV3";
    for (const std::string& name : {std::string(251, 'A') + ".KV3", turkish, std::string("SHORT.KV3")}) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(name.size() <= 255, true);
        const fs::path file = folder / name;
        writeFileAtomically(file, "one\r\n");
        writeFileAtomically(file, "two\r\n");
        EXPECT_EQ(test_support::ReadBytes(file), "two\r\n");
        EXPECT_EQ(test_support::NamesIn(folder).size(), 1u) << "a temporary file was left";
        fs::remove(file);
    }
    // A leftover temporary name of a long file is known for what it is, and a user's file is not.
    const fs::path file = folder / (std::string(251, 'A') + ".KV3");
    const std::string mark(kTemporaryMark);
    const std::string cut = "." + std::string(255 - 1 - mark.size() - 6, 'A') + mark + "a1B2c3";
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_TRUE(isTemporaryNameOfWrite(file, cut));
    EXPECT_FALSE(isTemporaryNameOfWrite(file, std::string(251, 'A') + ".KV3"));
    EXPECT_TRUE(isTemporaryNameOfWrite(folder / "SHORT.KV3", ".SHORT.KV3" + mark + "Zz9yX8"));
}

}  // namespace
}  // namespace platform::textfile
