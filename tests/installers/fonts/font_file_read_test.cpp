// Reading font files never waits and never throws: what is no regular file is not read, and a read that fails
// says why. The readers built on it (the TrueType reader, the installer's records) give "nothing" then.

#include "installers/fonts/font_file_read.h"
#include "installers/fonts/installed_file_record.h"
#include "installers/fonts/truetype_info.h"

#include "tests/installers/fonts/in_a_child.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;

// Whether /proc/self/mem is here: a regular file whose read at its start fails with an input/output error, as
// a font file on a failing disk would.
bool ProcMemReads()
{
    struct stat st {};
    return ::stat("/proc/self/mem", &st) == 0 && S_ISREG(st.st_mode);
}

TEST(FontFileRead, ARegularFileIsReadWholeThroughALink)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    const std::string bytes = std::string("\0\1\0\0", 4) + std::string(200000, 'x');
    test_support::WriteBytes(folder / "font.ttf", bytes);
    fs::create_symlink(folder / "font.ttf", folder / "link.ttf");
    for (const char* name : {"font.ttf", "link.ttf"}) {
        SCOPED_TRACE(name);
        const FileRead read = ReadFontFile(folder / name);
        ASSERT_TRUE(read.bytes);
        EXPECT_TRUE(*read.bytes == bytes);
        EXPECT_EQ(read.failure, "");
    }
    test_support::WriteBytes(folder / "empty.ttf", "");
    EXPECT_EQ(ReadFontFile(folder / "empty.ttf").bytes, std::string());
}

// Under a font's name: nothing, a folder, a pipe (a link to one too), a device, a file whose read fails. None is
// waited on, none throws (the folder and the failing read aborted the installer); only the failing read is a
// failure, named by its cause. Each reader gives nothing for them.
TEST(FontFileRead, WhatIsNoReadableFileGivesNothingWithoutWaitingOrThrowing)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    ASSERT_EQ(::mkfifo((folder / "pipe.ttf").c_str(), 0644), 0);
    fs::create_symlink(folder / "pipe.ttf", folder / "link to pipe.ttf");
    fs::create_directories(folder / "folder.ttf" / "inside");
    fs::create_symlink("/dev/null", folder / "device.ttf");
    struct Case {
        const char* name;
        fs::path file;
        std::string failure;
    };
    std::vector<Case> cases = {
        {"missing", folder / "missing.ttf", ""},
        {"a folder", folder / "folder.ttf", ""},
        {"a pipe", folder / "pipe.ttf", ""},
        {"a link to a pipe", folder / "link to pipe.ttf", ""},
        {"a device", folder / "device.ttf", ""},
    };
    if (ProcMemReads()) {
        fs::create_symlink("/proc/self/mem", folder / "failing.ttf");
        cases.push_back({"a read that fails", folder / "failing.ttf", "input/output error"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In a process of its own: a read that waits on the pipe fails the test instead of stopping it.
        const std::optional<int> code = test_support::ExitCodeWithin([&] {
            const FileRead read = ReadFontFile(c.file);
            std::string version = "kept";
            TrueTypeReader reader({});
            const bool asExpected = !read.bytes && read.failure == c.failure && !ReadTrueTypeFile(c.file) &&
                                    !RecordOfFile(c.file) && !reader.Read(c.file, version) && version == "kept";
            return asExpected ? 0 : 1;
        }, std::chrono::seconds(20));
        ASSERT_TRUE(code) << "the read waits, or ends the process";
        EXPECT_EQ(*code, 0);
    }
    EXPECT_FALSE(test_support::AReaderWaitsOn((folder / "pipe.ttf").c_str()));
}

// A file far larger than any font (a user's archive under a font's name, say) is not read: reading it whole
// exhausted the installer's memory and ended it. It is no failure of the run: nothing says it should have been
// readable as a font. A file of the largest size a font may have is read whole.
TEST(FontFileRead, AFileLargerThanAnyFontIsNotReadAndTheLargestFontIs)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool read;
    };
    for (const Case& c : {Case{"the largest a font may be", kLargestFontFile, true},
                          Case{"a byte more", kLargestFontFile + 1, false}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "Courkiv.ttf";
        test_support::WriteBytes(file, "");
        fs::resize_file(file, c.size);  // sparse: nothing is written
        const FileRead read = ReadFontFile(file);
        EXPECT_EQ(read.failure, "");
        ASSERT_EQ(read.bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(read.bytes->size(), c.size);
        }
        EXPECT_FALSE(ReadTrueTypeFile(file));
        EXPECT_EQ(RecordOfFile(file).has_value(), c.read);
        fs::remove(file);
    }
}

}  // namespace
}  // namespace installers::fonts
