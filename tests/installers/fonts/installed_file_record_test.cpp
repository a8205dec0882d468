/*
 * Checks the text form of an installed font file's record: a decimal size, one space and sixteen
 * lowercase hexadecimal digits, which reads back to the same record. Any other shape reads as no
 * record. A record taken from bytes differs when one byte or the length changes, and a file's
 * record matches that of its bytes.
 */
#include "installers/fonts/installed_file_record.h"

#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace installers::fonts {
namespace {

TEST(InstalledFileRecord, TextIsSizeAndSixteenHexDigitsAndReadsBack)
{
    const InstalledFileRecord record{300360, 0x0123456789abcdefull};
    EXPECT_EQ(RecordText(record), "300360 0123456789abcdef");
    EXPECT_EQ(ParseRecordText("300360 0123456789abcdef"), record);
    // Zero keeps all sixteen digits, padded with zeros.
    EXPECT_EQ(RecordText({0, 0}), "0 0000000000000000");
    // The largest 64-bit value in both fields, 2^64−1, still reads back.
    EXPECT_EQ(ParseRecordText("18446744073709551615 ffffffffffffffff"),
              (InstalledFileRecord{18446744073709551615ull, 0xffffffffffffffffull}));
}

TEST(InstalledFileRecord, TextsOfTheOlderLayoutOrDamagedAreNoRecord)
{
    const std::vector<const char*> texts = {
        "1",                          // the older layout: the name alone
        "",
        "12",
        "12 0123456789abcde",         // a digit short
        "12 0123456789abcdef0",       // a digit too many
        "12 0123456789abcdeg",        // not hexadecimal
        "12 0123456789ABCDEF",        // not as written
        "-12 0123456789abcdef",
        "12x 0123456789abcdef",
        " 12 0123456789abcdef",
        "12  0123456789abcdef",
        "99999999999999999999999 0123456789abcdef",  // beyond any size
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseRecordText(text));
    }
}

TEST(InstalledFileRecord, OneChangedByteOrLengthGivesAnotherRecord)
{
    using namespace std::string_literals;
    const std::string bytes = "\x00\x01\x00\x00 a font's bytes"s;
    const InstalledFileRecord record = RecordOfBytes(bytes);
    EXPECT_EQ(record.size, bytes.size());
    std::string changed = bytes;
    // Index 5 is the 'a', so the size stays the same and only the hexadecimal part can tell the
    // two apart.
    changed[5] = 'A';
    EXPECT_EQ(RecordOfBytes(changed).size, record.size);
    EXPECT_NE(RecordOfBytes(changed), record);
    EXPECT_NE(RecordOfBytes(bytes + '\0'), record);

    const std::filesystem::path folder = test_support::ScratchFolder("installers_fonts", "installed_file_record");
    test_support::WriteBytes(folder / "font.ttf", bytes);
    EXPECT_EQ(RecordOfFile(folder / "font.ttf"), record);
    // A file that does not exist gives no record.
    EXPECT_FALSE(RecordOfFile(folder / "missing.ttf"));
}

}  // namespace
}  // namespace installers::fonts
