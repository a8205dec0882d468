// A file the user has made read-only is not replaced by a save, whether it is named itself or through a symbolic
// link: the save is refused with a message in either language naming the file, and the file, its permissions,
// the link and both folders stay as they were. A file the user may write is saved as before.
#include "platform/textfile/file_io.h"
#include "platform/textfile/text_file_error.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyFileSave, AReadOnlyFileIsNotReplacedNamedOrThroughALink)
{
    constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms writable = readOnly | fs::perms::owner_write;
    struct Case {
        const char* name;
        fs::perms perms;
        bool throughLink;  // the save names a link in another folder
        bool saved;
    };
    const Case cases[] = {
        {"read-only file", readOnly, false, false},
        {"read-only file through a link", readOnly, true, false},
        {"writable file", writable, false, true},
        {"writable file through a link", writable, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = test_support::ScratchFolder("read_only_file_save", c.name);
        const fs::path models = root / "models", work = root / "work";
        fs::create_directories(models);
        fs::create_directories(work);
        const fs::path target = models / "FRAME.KV3";
        test_support::WriteBytes(target, "old\r\n");
        fs::permissions(target, c.perms);
        const fs::path named = c.throughLink ? work / "LINK.KV3" : target;
        if (c.throughLink) fs::create_symlink(fs::relative(target, work), named);

        bool saved = true;
        try {
            writeFileAtomically(named, "new\r\n");
        } catch (const TextFileError& e) {
            saved = false;
            EXPECT_EQ(e.kind(), TextFileError::Kind::ReadOnly);
            EXPECT_EQ(e.message(true).rfind("The file is read-only: " + named.string(), 0), 0u) << e.message(true);
            EXPECT_EQ(e.message(false).rfind("Dosya salt okunur: " + named.string(), 0), 0u) << e.message(false);
            if (c.throughLink) {
                EXPECT_NE(e.message(true).find("-> " + target.string()), std::string::npos) << e.message(true);
                EXPECT_NE(e.message(false).find("-> " + target.string()), std::string::npos) << e.message(false);
            }
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(readFileBytes(target), c.saved ? "new\r\n" : "old\r\n");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, c.perms) << "the file keeps its permissions";
        if (c.throughLink) EXPECT_TRUE(fs::is_symlink(named)) << "the link stays a link";
        EXPECT_EQ(test_support::NamesIn(models), std::vector<std::string>{"FRAME.KV3"}) << "no temporary file is left";
        EXPECT_EQ(test_support::NamesIn(work), c.throughLink ? std::vector<std::string>{"LINK.KV3"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace platform::textfile
