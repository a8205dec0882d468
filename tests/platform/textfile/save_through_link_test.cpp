// A save to a name that is a symbolic link replaces the file the link names and leaves the link in place; a
// link that names nothing, or links that lead round in a circle, refuse the save with a message and write
// nothing.
#include "platform/textfile/file_io.h"
#include "platform/textfile/text_file_error.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder(const std::string& name) { return test_support::ScratchFolder("save_through_link", name); }

// Each way of naming the file through links: the save reaches the file, the links stay links, and nothing else
// is left in either folder.
TEST(SaveThroughLink, ReplacesTheFileTheLinkNamesAndKeepsTheLink)
{
    struct Case {
        const char* name;
        bool absolute;  // the link holds the file's full path, else a path from the link's folder
        int chain;      // links in a row before the file
        bool otherFolder;
    };
    const Case cases[] = {
        {"relative link beside the file", false, 1, false},
        {"absolute link from another folder", true, 1, true},
        {"relative link from another folder", false, 1, true},
        {"two links in a row", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = scratchFolder(c.name);
        const fs::path models = root / "models", work = c.otherFolder ? root / "work" : models;
        fs::create_directories(models);
        fs::create_directories(work);
        const fs::path target = models / "FRAME.KV3";
        test_support::WriteBytes(target, "old\r\n");
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::path named = target;
        fs::path link;
        for (int k = 1; k <= c.chain; ++k) {
            link = work / ("LINK" + std::to_string(k) + ".KV3");
            const fs::path held = c.absolute ? named : fs::relative(named, work);
            fs::create_symlink(held, link);
            named = link;
        }

        writeFileAtomically(link, "new\r\n");

        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(readFileBytes(target), "new\r\n");
        EXPECT_EQ(readFileBytes(link), "new\r\n");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << "the file keeps its permissions";
        std::vector<std::string> expected{"FRAME.KV3"};
        if (!c.otherFolder)
            for (int k = 1; k <= c.chain; ++k) expected.push_back("LINK" + std::to_string(k) + ".KV3");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test_support::NamesIn(models), expected) << "no temporary file is left";
    }
}

// A file that is no link, and a name not yet taken, save as they always did.
TEST(SaveThroughLink, PlainFilesAndNewNamesSaveAsBefore)
{
    const fs::path folder = scratchFolder("plain");
    const fs::path file = folder / "A.KV3";
    EXPECT_EQ(fileSavedThrough(file), file);
    writeFileAtomically(file, "one\r\n");
    EXPECT_EQ(fileSavedThrough(file), file);
    writeFileAtomically(file, "two\r\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readFileBytes(file), "two\r\n");
}

// A link that another user put in the file's place (in a shared folder, say) is not written through: the save
// replaces the link, and the file it names stays as it was.
TEST(SaveThroughLink, ALinkOfAnotherUserIsReplacedNotWrittenThrough)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user here";
    const fs::path folder = scratchFolder("another user");
    const fs::path elsewhere = folder / "victim.txt", link = folder / "A.KV3";
    test_support::WriteBytes(elsewhere, "kept\r\n");
    fs::create_symlink(elsewhere, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);  // nobody's link
    writeFileAtomically(link, "new\r\n");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readFileBytes(link), "new\r\n");
    EXPECT_EQ(readFileBytes(elsewhere), "kept\r\n");
}

// A link to nothing and a circle of links: the save is refused with a message that names the link (and, for the
// broken link, what it names); nothing is created and the links stay as they were.
TEST(SaveThroughLink, BrokenLinksAndCirclesAreRefusedWithAMessage)
{
    const fs::path folder = scratchFolder("refused");
    const fs::path broken = folder / "BROKEN.KV3", a = folder / "A.KV3", b = folder / "B.KV3";
    fs::create_symlink("gone/NOWHERE.KV3", broken);
    fs::create_symlink("B.KV3", a);
    fs::create_symlink("A.KV3", b);
    struct Case {
        fs::path link;
        TextFileError::Kind kind;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {broken, TextFileError::Kind::BrokenLink, "The file is a link to a file that does not exist",
         "Dosya, olmayan bir dosyaya baglanti"},
        {a, TextFileError::Kind::LinkLoop, "The file is a link that leads round in a circle",
         "Dosya, kendi uzerine donen bir baglanti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string());
        try {
            writeFileAtomically(c.link, "new\r\n");
            ADD_FAILURE() << "the save went through";
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.message(true).rfind(std::string(c.english) + ": " + c.link.string(), 0), 0u) << e.message(true);
            EXPECT_EQ(e.message(false).rfind(std::string(c.turkish) + ": " + c.link.string(), 0), 0u) << e.message(false);
        }
    }
    try {
        writeFileAtomically(broken, "x");
    } catch (const TextFileError& e) {
        EXPECT_NE(e.message(true).find("-> " + (folder / "gone/NOWHERE.KV3").string()), std::string::npos)
            << e.message(true);
    }
    EXPECT_EQ(test_support::NamesIn(folder), (std::vector<std::string>{"A.KV3", "B.KV3", "BROKEN.KV3"}));
    EXPECT_FALSE(fs::exists(folder / "gone"));
    for (const fs::path& link : {broken, a, b}) EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
}  // namespace platform::textfile
