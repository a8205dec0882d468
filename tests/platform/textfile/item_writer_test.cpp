#include "platform/textfile/item_reader.h"
#include "platform/textfile/item_writer.h"
#include "platform/textfile/text_file_error.h"
#include "platform/textfile/file_io.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder(const std::string& name) { return test_support::ScratchFolder("textfile_scratch", name); }

TEST(ItemWriter, WritesItemLinesAndFreeLinesWithCrLf)
{
    ItemWriter w;
    w.line("Project");
    w.integer(0).integer(4).single(21000000.0f).text("ST37        ");
    w.endLine();
    w.single(0.5f).single(-0.5f).number(2100000.0);
    w.line("WIND LEFT ");
    EXPECT_EQ(w.content(), "Project\r\n0,4,2.1E+07,\"ST37        \"\r\n.5,-.5,2100000\r\nWIND LEFT \r\n");
}

TEST(ItemWriter, QuotesAndLineBreaksInsideTextsCannotBreakTheFile)
{
    ItemWriter w;
    w.text("say \"hi\", twice").text("a\r\nb");
    w.line("two\nlines");
    EXPECT_EQ(w.content(), "\"say 'hi', twice\",\"a  b\"\r\ntwo lines\r\n");
    auto r = ItemReader::fromBytes(w.bytes(), Encoding::Cp1254, "x");
    EXPECT_EQ(r.readItem(), "say 'hi', twice");
    EXPECT_EQ(r.readItem(), "a  b");
    EXPECT_EQ(r.readLine(), "two lines");
}

TEST(ItemWriter, ControlCharactersInsideTextsBecomeBlanksSoTheFileReadsBack)
{
    ItemWriter w;
    w.text(std::string("a\x01" "b\x7f", 4));
    w.line(std::string("t\0u\tv", 5));
    EXPECT_EQ(w.content(), "\"a b \"\r\nt u\tv\r\n");
    auto r = ItemReader::fromBytes(w.bytes(), Encoding::Cp1254, "x");
    EXPECT_EQ(r.readItem(), "a b ");
    EXPECT_EQ(r.readLine(), "t u\tv");
}

TEST(ItemWriter, EncodesTurkishLettersInCodePage1254AndKeepsUndefinedBytes)
{
    ItemWriter w;
    w.text("\xC5\x9E\xC4\xB0\xC4\x9F");  // Ş İ ğ
    EXPECT_EQ(w.bytes(), "\"\xDE\xDD\xF0\"");
    // A byte that code page 1254 leaves undefined survives reading and writing.
    const std::string raw = "\x81\x8D\r\n";
    auto r = ItemReader::fromBytes(raw, Encoding::Cp1254, "x");
    ItemWriter back;
    back.line(r.readLine());
    EXPECT_EQ(back.bytes(), raw);
    // A character the code page cannot hold becomes "?".
    ItemWriter foreign;
    foreign.line("\xE4\xB8\xAD");
    EXPECT_EQ(foreign.bytes(), "?\r\n");
}

TEST(ItemWriter, SaveReplacesTheFileAtomically)
{
    const fs::path folder = scratchFolder("atomic");
    const fs::path file = folder / "A.KV3";
    ItemWriter first;
    first.line("one");
    first.save(file);
    ItemWriter second;
    second.integer(2);
    second.save(file);  // the unfinished item line is ended by save
    EXPECT_EQ(readFileBytes(file), "2\r\n");
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(ItemWriter, SaveMakesAMissingFolder)
{
    const fs::path file = scratchFolder("new folder") / "no-such-folder" / "deeper" / "A.KV3";
    ItemWriter w;
    w.line("x");
    w.save(file);
    EXPECT_EQ(readFileBytes(file), "x\r\n");
}

TEST(ItemWriter, FailedSaveLeavesTheOldFileAndReportsTheFile)
{
    // The folder cannot be made: a file stands where it would go.
    const fs::path blocking = scratchFolder("fail") / "a file";
    { std::ofstream out(blocking); out << "not a folder"; }
    const fs::path missing = blocking / "no-such-folder" / "B.KV3";
    ItemWriter w;
    w.line("x");
    try {
        w.save(missing);
        ADD_FAILURE();
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), TextFileError::Kind::CannotWrite);
        EXPECT_NE(e.message(true).find("B.KV3"), std::string::npos);
    }
}

// A name is written so that it reads back as given: in quotes, or, holding a double quote, unquoted where the
// reader takes it whole. One that cannot stand unquoted (a quote with a comma, or at its start) is written as
// text() writes it, and keepsName says so.
TEST(ItemWriter, NamesReadBackAsGivenWhereTheFileCanHoldThem)
{
    struct Case {
        const char* name;
        const char* written;
        const char* readBack;
        bool kept;
    };
    const Case cases[] = {
        {"IPE 300", "\"IPE 300\"", "IPE 300", true},
        {"B1, roof", "\"B1, roof\"", "B1, roof", true},
        {"C\"4", "C\"4", "C\"4", true},
        {"C\"4   ", "C\"4", "C\"4", true},  // trailing blanks left off: a fixed-width name gets them back
        {"30x50\"", "30x50\"", "30x50\"", true},
        {"C\"4, 2", "\"C'4, 2\"", "C'4, 2", false},
        {"\"C4", "\"'C4\"", "'C4", false},
        {" C\"4", "\" C'4\"", " C'4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemWriter::keepsName(c.name), c.kept);
        ItemWriter w;
        w.name(c.name).integer(7);
        w.endLine();
        EXPECT_EQ(w.content(), std::string(c.written) + ",7\r\n");
        auto r = ItemReader::fromBytes(w.bytes(), Encoding::Cp1254, "x");
        EXPECT_EQ(r.readItem(), c.readBack);
        EXPECT_EQ(r.readInt32(), 7);
    }
}

}  // namespace
}  // namespace platform::textfile
