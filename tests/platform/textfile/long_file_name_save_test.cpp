// A file of a long name, up to the 255 bytes a folder takes, is saved: the temporary file the write goes
// through first carries the name cut to leave room for its mark, so that a model named with 251 letters (and
// ".KV3") was refused as "cannot be written" though the file itself may have that name.
#include "platform/textfile/file_io.h"
#include "platform/textfile/text_file_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A name longer than a folder takes (252 letters and ".KV3"), a folder name on the way that long, or a path
// longer than the system takes is refused before anything is written, saying the name is too long: the message
// names the path shortened in the middle (it was "cannot be written" and the whole path). The file saved
// before under a name that fits is untouched, and no folder or temporary file is made.
TEST(LongFileNameSave, ANameTooLongIsRefusedSayingSoAndNothingIsWritten)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("long_file_name_save");
    const fs::path kept = folder / (std::string(251, 'B') + ".KV3");
    writeFileAtomically(kept, "kept\r\n");
    fs::path deep = folder;
    while (deep.native().size() < 4200) deep /= std::string(200, 'D');
    // A path that fits, but not with the temporary name beside it (".A.KV3" + the mark + six letters).
    fs::path nearly = folder;
    while (nearly.native().size() + 250 < 4096 - 20) nearly /= std::string(200, 'N');
    nearly /= std::string(4096 - 20 - nearly.native().size() - 1, 'N');
    ASSERT_EQ((nearly / "A.KV3").native().size(), 4096u - 20 + 6);
    const struct {
        const char* name;
        fs::path path;
        const char* english;
        const char* turkish;
    } cases[] = {
        {"a name of 256 bytes", folder / (std::string(252, 'B') + ".KV3"), "The file name is too long for the file system: ",
         "Dosya adi dosya sistemi icin fazla uzun: "},
        {"a folder name of 256 bytes", folder / std::string(256, 'F') / "A.KV3",
         "The file name is too long for the file system: ", "Dosya adi dosya sistemi icin fazla uzun: "},
        {"a path of more than 4096 bytes", deep / "A.KV3", "The path of the file is too long for the file system: ",
         "Dosyanin yolu dosya sistemi icin fazla uzun: "},
        {"a temporary path of more than 4096 bytes", nearly / "A.KV3",
         "The path of the file is too long for the file system: ", "Dosyanin yolu dosya sistemi icin fazla uzun: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            writeFileAtomically(c.path, "new\r\n");
            ADD_FAILURE() << "written";
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), TextFileError::Kind::NameTooLong);
            EXPECT_EQ(e.path(), c.path.string());
            const std::string shown = e.message(true);
            const std::string head = c.english;
            ASSERT_TRUE(shown.starts_with(head)) << shown;
            // The start of the path and the end of its name, 31 and 32 characters of it, with "…" between.
            const std::string path = c.path.string();
            EXPECT_EQ(shown.substr(head.size()), path.substr(0, 31) + "\xE2\x80\xA6" + path.substr(path.size() - 32));
            EXPECT_TRUE(e.message(false).starts_with(c.turkish)) << e.message(false);
        }
        EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{kept.filename().string()});
        EXPECT_EQ(test_support::ReadBytes(kept), "kept\r\n");
    }
}

}  // namespace
}  // namespace platform::textfile
