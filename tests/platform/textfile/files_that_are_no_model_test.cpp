// A path a user gives that names no model file is refused before a byte of it is read, naming the path and what
// it is: a pipe (whose open held the program until it was killed), a link to /dev/zero (read until memory ran
// out), a folder, a socket, and a file far larger than any model (a gigabyte was read whole first, for seconds
// and twice its size of memory). A link to a real file is read as that file. Both whole-file reads and the item
// reader behave so.
#include "platform/textfile/file_io.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/no_model_files.h"
#include "tests/support/scratch_files.h"

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;
using test_support::NoModelFile;

// The bytes this process has read through the system so far (its "rchar" count).
unsigned long long BytesReadByThisProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

const struct Reader {
    const char* name;
    std::function<void(const fs::path&)> read;
} kReaders[] = {
    {"whole-file read", [](const fs::path& p) { readFileBytes(p); }},
    {"item reader", [](const fs::path& p) {
         auto r = ItemReader::open(p);
         r.readLine();
     }},
};

TEST(FilesThatAreNoModel, AreRefusedNamingThePathAndWhatItIsWithoutBeingRead)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    for (const Reader& reader : kReaders)
        for (const auto& c : test_support::NoModelFileCases()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
            const fs::path path = folder / "X.KV3";
            if (!test_support::MakeNoModelFile(c.kind, path)) {
                ASSERT_EQ(c.kind, NoModelFile::Socket) << "could not be made";
                continue;
            }
            std::optional<TextFileError> refusal;
            const unsigned long long before = BytesReadByThisProcess();
            ASSERT_TRUE(test_support::EndsInTime(
                [&] {
                    try {
                        reader.read(path);
                    } catch (const TextFileError& e) {
                        refusal = e;
                    }
                },
                path))
                << "the read waited";
            // Nothing of it was read (the count covers the few bytes /proc/self/io itself gives).
            EXPECT_LT(BytesReadByThisProcess() - before, 4096u);
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->kind(), c.kind == NoModelFile::Huge ? TextFileError::Kind::TooLarge
                                                                   : TextFileError::Kind::NotRegularFile);
            EXPECT_EQ(refusal->path(), path.string());
            EXPECT_EQ(refusal->message(true), "The file cannot be opened: " + path.string() + " " + c.english);
            EXPECT_EQ(refusal->message(false), "Dosya acilamadi: " + path.string() + " " + c.turkish);
        }
}

// A file of exactly the largest size is not refused for its size: the item reader goes on to its first line
// (sparse, it holds bytes no text holds) and reads only that far.
TEST(FilesThatAreNoModel, AFileOfTheLargestSizeIsRead)
{
    const fs::path file = test_support::ScratchFolderOfThisTest("textfile_scratch") / "X.KV3";
    test_support::WriteBytes(file, "TITLE\r\n");
    fs::resize_file(file, platform::limits::LargestModelFileBytes);
    try {
        auto r = ItemReader::open(file);
        EXPECT_EQ(r.readLine(), "TITLE");
        r.readLine();
        ADD_FAILURE() << "the zero bytes were read as text";
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), TextFileError::Kind::NotText);
        EXPECT_EQ(e.line(), 2);
    }
    fs::remove(file);
}

// A file that grows past the largest model file while it is read (another program writing it) stops the read at
// that size and is named as a file that large, as one already that large is; it was only "cannot be opened".
TEST(FilesThatAreNoModel, AFileGrowingPastTheLargestWhileReadIsNamedSo)
{
    const fs::path file = test_support::ScratchFolderOfThisTest("textfile_scratch") / "G.KV1";
    std::string lines;
    while (lines.size() < (1u << 20)) lines += "0,0,0,0\r\n";
    const auto append = [&](int megabytes) {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        for (int k = 0; k < megabytes; ++k) out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    };
    fs::remove(file);
    const int largest = static_cast<int>(platform::limits::LargestModelFileBytes >> 20);
    append(largest - 8);
    std::optional<TextFileError> refused;
    try {
        auto r = ItemReader::open(file);
        append(16);
        while (!r.atEnd()) r.readLine();
    } catch (const TextFileError& e) {
        refused = e;
    }
    fs::remove(file);
    ASSERT_TRUE(refused) << "read to its end";
    EXPECT_EQ(refused->kind(), TextFileError::Kind::TooLarge);
    EXPECT_NE(refused->message(true).find(", larger than any model file"), std::string::npos) << refused->message(true);
}

// A link to a model file, and a link to such a link, are read as the file.
TEST(FilesThatAreNoModel, ALinkToAFileIsReadAsTheFile)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    test_support::WriteBytes(folder / "REAL.KV3", "TITLE\r\n1,2\r\n");
    fs::create_symlink("REAL.KV3", folder / "LINK.KV3");
    fs::create_symlink(folder / "LINK.KV3", folder / "LINK2.KV3");
    for (const char* name : {"LINK.KV3", "LINK2.KV3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFileBytes(folder / name), "TITLE\r\n1,2\r\n");
        auto r = ItemReader::open(folder / name);
        EXPECT_EQ(r.readLine(), "TITLE");
        EXPECT_EQ(r.readInt32(), 1);
        EXPECT_EQ(r.readInt32(), 2);
        EXPECT_TRUE(r.atEnd());
    }
}

// A missing file is still named as one that cannot be opened, link or not.
TEST(FilesThatAreNoModel, AMissingFileOrABrokenLinkCannotBeOpened)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    fs::create_symlink("GONE.KV3", folder / "BROKEN.KV3");
    for (const char* name : {"GONE.KV3", "BROKEN.KV3"})
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(std::string(name) + ", " + reader.name);
            try {
                reader.read(folder / name);
                ADD_FAILURE() << "read";
            } catch (const TextFileError& e) {
                EXPECT_EQ(e.kind(), TextFileError::Kind::CannotOpen);
                EXPECT_EQ(e.message(true), "The file cannot be opened: " + (folder / name).string());
            }
        }
}

}  // namespace
}  // namespace platform::textfile
