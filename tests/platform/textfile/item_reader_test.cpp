#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"

#include "platform/textfile/item_writer.h"
#include "platform/textfile/number_format.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::textfile {
namespace {

ItemReader readerOf(std::string_view bytes) { return ItemReader::fromBytes(bytes, Encoding::Cp1254, "T.KV3"); }

TEST(ItemReader, ReadsQuotedTextsWithCommasAndNumbersAcrossLines)
{
    auto r = readerOf("\"IPE 100, long\",1,2.5\r\n-.5,\"x\"\r\n");
    EXPECT_EQ(r.readItem(), "IPE 100, long");
    EXPECT_EQ(r.readInt32(), 1);
    EXPECT_FLOAT_EQ(r.readSingle(), 2.5f);
    EXPECT_EQ(r.lineNumber(), 2);
    EXPECT_DOUBLE_EQ(r.readDouble(), -0.5);
    EXPECT_EQ(r.readItem(), "x");
    EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, ItemsWrapAcrossLinesAnyWay)
{
    // The same items, once on one line and once one per line, with LF and CR LF ends mixed.
    auto a = readerOf("1,2,3,4\r\n");
    auto b = readerOf("1\n2\r\n3\n4");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(a.readInt32(), k);
        EXPECT_EQ(b.readInt32(), k);
    }
    EXPECT_TRUE(a.atEnd());
    EXPECT_TRUE(b.atEnd());
}

// Line by line, a comma at a line's end is a blank last item of that line, where readItem goes on to the next
// line; quoted items keep their commas, and an empty line is one blank item.
TEST(ItemReader, LineItemsEndAtTheLineEndWithACommaBeforeItABlankItem)
{
    const std::string text = "1,2.5,\r\n\"A, B\" ,3\r\n\r\n4,,5 , \n6";
    auto r = readerOf(text);
    EXPECT_EQ(r.readLineItems(), (std::vector<std::string>{"1", "2.5", ""}));
    EXPECT_EQ(r.lineNumber(), 2);
    EXPECT_EQ(r.readLineItems(), (std::vector<std::string>{"A, B", "3"}));
    EXPECT_EQ(r.readLineItems(), (std::vector<std::string>{""}));
    EXPECT_EQ(r.readLineItems(), (std::vector<std::string>{"4", "", "5", ""}));
    EXPECT_EQ(r.lineNumber(), 5);
    EXPECT_EQ(r.readLineItems(), (std::vector<std::string>{"6"}));
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readLineItems(), TextFileError);

    // The same text item by item: the comma at the end of line 1 takes line 2's first item.
    auto items = readerOf(text);
    for (const char* item : {"1", "2.5", "A, B", "3", "", "4", "", "5", "6"}) EXPECT_EQ(items.readItem(), item);
    EXPECT_TRUE(items.atEnd());
}

TEST(ItemReader, FreeTextLinesAreReadWholeAfterItems)
{
    auto r = readerOf("Title, with comma  \r\n3,\"A\"\r\n WIND LEFT \r\nlast");
    EXPECT_EQ(r.readLine(), "Title, with comma  ");
    EXPECT_EQ(r.readInt32(), 3);
    EXPECT_EQ(r.readItem(), "A");
    EXPECT_EQ(r.readLine(), " WIND LEFT ");
    EXPECT_EQ(r.readLine(), "last");
    EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, BlanksAroundItemsAreIgnoredAndQuotedBlanksKept)
{
    auto r = readerOf("  7 ,  \"ST37        \"  , 0.25 \r\n");
    EXPECT_EQ(r.readInt32(), 7);
    EXPECT_EQ(r.readItem(), "ST37        ");
    EXPECT_FLOAT_EQ(r.readSingle(), 0.25f);
    EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, UnquotedTextEndsAtCommaOrLineEnd)
{
    auto r = readerOf("   GROUP A   ,rest\r\n");
    EXPECT_EQ(r.readItem(), "GROUP A");
    EXPECT_EQ(r.readItem(), "rest");
}

TEST(ItemReader, EmptyNumericItemIsZeroAndDecimalsRoundHalfToEven)
{
    auto r = readerOf("1,,2.5,3.5,-2.5\r\n");
    EXPECT_EQ(r.readInt32(), 1);
    EXPECT_EQ(r.readInt32(), 0);
    EXPECT_EQ(r.readInt32(), 2);
    EXPECT_EQ(r.readInt16(), 4);
    EXPECT_EQ(r.readInt32(), -2);
}

TEST(ItemReader, ErrorsNameTheFileLineAndItem)
{
    const struct {
        const char* text;
        TextFileError::Kind kind;
        int line;
    } cases[] = {
        {"1\r\nabc\r\n", TextFileError::Kind::BadNumber, 2},
        {"1\r\n40000\r\n", TextFileError::Kind::OutOfRange, 2},
        {"1\r\n", TextFileError::Kind::UnexpectedEnd, 2},
        {"1\r\n-1\r\n", TextFileError::Kind::OutOfRange, 2},
    };
    for (const auto& c : cases) {
        auto r = readerOf(c.text);
        r.readInt32();
        try {
            if (c.kind == TextFileError::Kind::OutOfRange && std::string(c.text).find("-1") != std::string::npos)
                r.readUInt8();
            else
                r.readInt16();
            ADD_FAILURE() << c.text;
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(e.message(true).find("T.KV3"), std::string::npos);
            EXPECT_NE(e.message(false).find("satir"), std::string::npos);
        }
    }
}

TEST(ItemReader, FloatBeyondSinglePrecisionRangeIsRefused)
{
    auto r = readerOf("1E+39\r\n");
    EXPECT_THROW(r.readSingle(), TextFileError);
}

TEST(ItemReader, SinglePrecisionItemsAreTakenWhenTheyRoundToAFiniteFloat)
{
    constexpr float largest = std::numeric_limits<float>::max();  // 3.40282347E+38 = (2^24 - 1) * 2^104
    // Half a step above the largest float is (2^25 - 1) * 2^103 = 3.4028235677973366E+38: below it a value
    // rounds down to the largest float, from it on to infinity.
    const struct {
        const char* item;
        bool taken;
        float value;
    } cases[] = {
        {"3.4028235E+38", true, largest},  // the text the writer gives the largest float
        {"-3.4028235E+38", true, -largest},
        {"3.40282346E+38", true, largest},
        {"3.40282356E+38", true, largest},
        {"3.4028236E+38", false, 0},
        {"1E+39", false, 0},
        {"-1E+39", false, 0},
        {"1E-50", true, 0},  // below the smallest float: rounds to 0
    };
    for (const auto& c : cases) {
        auto r = readerOf(std::string(c.item) + "\r\n");
        if (c.taken) {
            EXPECT_EQ(r.readSingle(), c.value) << c.item;
        } else {
            try {
                r.readSingle();
                ADD_FAILURE() << c.item;
            } catch (const TextFileError& e) {
                EXPECT_EQ(e.kind(), TextFileError::Kind::OutOfRange) << c.item;
            }
        }
    }
}

TEST(ItemReader, EverySingleTheWriterWritesReadsBack)
{
    constexpr float largest = std::numeric_limits<float>::max();
    const float values[] = {largest, -largest, std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), 0.1f, -2.1e7f, 1e10f};
    ItemWriter w;
    for (const float v : values) w.single(v);
    w.endLine();
    auto r = ItemReader::fromBytes(w.bytes(), Encoding::Cp1254, "x");
    for (const float v : values) EXPECT_EQ(r.readSingle(), v) << formatSingleExact(v);
}

TEST(ItemReader, ALineHoldingBytesNoTextHoldsRefusesTheFileThere)
{
    const struct {
        const char* name;
        std::string bytes;
        int line;
    } cases[] = {
        {"NulInAFreeTextLine", std::string("Title\r\nab\0c\r\n1\r\n", 14), 2},
        {"ControlByteInANumber", "1\r\n2\r\n3\x01\r\n", 3},
        {"DeleteInAQuotedText", "\"A\x7f\"\r\n", 1},
        {"EscapeAfterAQuotedText", "\"A\"\x1b,2\r\n", 1},
    };
    for (const auto& c : cases) {
        auto r = readerOf(c.bytes);
        try {
            while (!r.atEnd()) r.readItem();
            ADD_FAILURE() << c.name;
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), TextFileError::Kind::NotText) << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_NE(e.message(true).find("The file is not text"), std::string::npos) << c.name;
        }
    }
    // Tabs, form feeds and the bytes code page 1254 leaves undefined are text.
    auto r = readerOf("a\tb\fc\x81\x8d\r\n");
    EXPECT_EQ(r.readLine(), "a\tb\fc\xC2\x81\xC2\x8D");
}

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

TEST(ItemReader, ANonTextFileIsRefusedBeforeItIsReadWhole)
{
    // A 100 MB file (sparse: it takes no disk) whose second line is control bytes: a reader that read the whole
    // file first would read all of it before it refused it.
    const auto folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    const auto file = folder / "RANDOM.KV1";
    std::string junk(100000, '\x01');  // more than one piece
    junk.insert(0, "Title\r\n");
    test_support::WriteBytes(file, junk);
    std::filesystem::resize_file(file, 100ull << 20);
    const unsigned long long before = BytesReadByThisProcess();
    bool refused = false;
    try {
        auto r = ItemReader::open(file);
        r.readLine();
        r.readInt32();
    } catch (const TextFileError& e) {
        refused = e.kind() == TextFileError::Kind::NotText && e.line() == 2;
    }
    EXPECT_TRUE(refused);
    EXPECT_LT(BytesReadByThisProcess() - before, 1ull << 20) << "the reader read on to the end of the file";
    std::filesystem::remove(file);
}

TEST(ItemReader, AMessageQuotesOnlyPrintableText)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* quoted;
    } cases[] = {
        // Bytes code page 1254 leaves undefined become C1 control characters: shown as "?".
        {"UndefinedBytes", "\x81\x8d\xE7" "a\r\n", "(\"??\xC3\xA7" "a\")"},
        {"LongItem", std::string(60, '7') + "x\r\n", nullptr},
    };
    for (const auto& c : cases) {
        auto r = readerOf(c.bytes);
        try {
            r.readDouble();
            ADD_FAILURE() << c.name;
        } catch (const TextFileError& e) {
            const std::string message = e.message(true);
            if (c.quoted) EXPECT_NE(message.find(c.quoted), std::string::npos) << c.name << ": " << message;
            else EXPECT_NE(message.find("(\"" + std::string(40, '7') + "...\")"), std::string::npos) << message;
        }
    }
}

TEST(ItemReader, AFileLongerThanOnePieceReadsWhole)
{
    // Items and lines that straddle the pieces the file is read in, and a CR LF split between two of them.
    std::string bytes;
    for (int k = 0; k < 40000; ++k) bytes += std::to_string(k) + (k % 3 == 0 ? ",\r\n" : ",");
    bytes += "\r\n";
    const auto folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    test_support::WriteBytes(folder / "LONG.KV1", bytes);
    auto r = ItemReader::open(folder / "LONG.KV1");
    for (int k = 0; k < 40000; ++k) ASSERT_EQ(r.readInt32(), k);
    EXPECT_TRUE(r.onlyBlanksLeft());
    EXPECT_FALSE(r.endsInsideLine());
    EXPECT_EQ(r.lineNumber(), 40000 / 3 + 2);
}

TEST(ItemReader, DecodesCodePage1254)
{
    auto r = readerOf("\"\xDE\xDD\xFE\xE7\"\r\n\xD6ZEL\r\n");
    EXPECT_EQ(r.readItem(), "\xC5\x9E\xC4\xB0\xC5\x9F\xC3\xA7");  // Ş İ ş ç
    EXPECT_EQ(r.readLine(), "\xC3\x96ZEL");
}

TEST(ItemReader, MissingFileIsReportedAsCannotOpen)
{
    try {
        ItemReader::open("/nonexistent/folder/X.KV3");
        ADD_FAILURE();
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), TextFileError::Kind::CannotOpen);
        EXPECT_NE(e.message(false).find("/nonexistent/folder/X.KV3"), std::string::npos);
    }
}

TEST(ItemReader, TellsBlankEndingsAndCutLines)
{
    auto r = readerOf("1\r\n \r\n\r\n");
    r.readInt32();
    EXPECT_FALSE(r.atEnd());
    EXPECT_TRUE(r.onlyBlanksLeft());
    EXPECT_FALSE(r.endsInsideLine());
    auto cut = readerOf("1,2");
    EXPECT_FALSE(cut.onlyBlanksLeft());
    EXPECT_TRUE(cut.endsInsideLine());
}

TEST(ItemReader, DosEndOfFileMarkEndsTheText)
{
    auto r = readerOf("5\r\n\x1a");
    EXPECT_EQ(r.readInt32(), 5);
    EXPECT_TRUE(r.atEnd());
}

}  // namespace
}  // namespace platform::textfile
