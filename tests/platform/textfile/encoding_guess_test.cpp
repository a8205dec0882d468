// Which encoding a text file is taken in, and which characters a code page holds.
#include "platform/textfile/code_page_fit.h"
#include "platform/textfile/encoding_guess.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::textfile {
namespace {

// "ÇELİK" in the two encodings: C7 45 4C DD 4B in code page 1254, C3 87 45 4C C4 B0 4B in UTF-8.
const std::string kCelikCp1254 = "\xC7" "EL\xDD" "K";
const std::string kCelikUtf8 = "\xC3\x87" "EL\xC4\xB0" "K";

TEST(EncodingGuess, TheMarkOrValidUtf8BeyondAsciiIsUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        Encoding encoding;
        std::size_t markBytes;
    };
    const Case cases[] = {
        {"plain ASCII", "NAME=BEAM\r\n", Encoding::Cp1254, 0},
        {"empty", "", Encoding::Cp1254, 0},
        {"Turkish letters in the code page", "NAME=" + kCelikCp1254 + "\r\n", Encoding::Cp1254, 0},
        {"Turkish letters in UTF-8", "NAME=" + kCelikUtf8 + "\r\n", Encoding::Utf8, 0},
        {"the mark before ASCII", "\xEF\xBB\xBFNAME=BEAM", Encoding::Utf8, 3},
        {"the mark before UTF-8", "\xEF\xBB\xBF" + kCelikUtf8, Encoding::Utf8, 3},
        // Code page text with a letter after a lead byte: C3 followed by 0x87 would be UTF-8, C3 then "E" is not.
        {"an A with tilde before a capital", "\xC3" "E", Encoding::Cp1254, 0},
        // Valid UTF-8 up to the last byte, cut there: the file is not UTF-8.
        {"UTF-8 cut inside a letter", "NAME=" + kCelikUtf8 + "\xC5", Encoding::Cp1254, 0},
    };
    for (const Case& c : cases) {
        const GuessedEncoding guess = guessEncoding(c.bytes, Encoding::Cp1254);
        EXPECT_EQ(guess.encoding, c.encoding) << c.name;
        EXPECT_EQ(guess.markBytes, c.markBytes) << c.name;
    }
}

// A letter written in UTF-8 among text in the code page: found where it stands, and never in text wholly in the
// code page, whose Turkish letters and symbols make no such pair.
TEST(EncodingGuess, AUtf8LetterAmongCodePageText)
{
    const std::string comment = ": a\xE7\xFDklama ";  // ": açıklama " in code page 1254
    const struct {
        const char* name;
        std::string bytes;
        std::size_t letter;
    } cases[] = {
        {"a UTF-8 name after a code-page comment", comment + "\r\nNAME=" + kCelikUtf8, comment.size() + 7},
        {"a UTF-8 name before one", "NAME=" + kCelikUtf8 + "\r\n" + comment, 5},
        {"every Turkish letter in the code page", "\xC7\xE7\xD0\xF0\xDD\xFD\xD6\xF6\xDE\xFE\xDC\xFC", std::string::npos},
        {"a degree sign and a euro after Turkish letters", "\xC7\xB0 \xDE\x80 \xFC\xBB", std::string::npos},
        {"plain ASCII", "NAME=BEAM", std::string::npos},
        {"a UTF-8 euro sign, no letter", comment + "\xE2\x82\xAC", std::string::npos},
        {"a UTF-8 degree sign, no letter", comment + "\xC2\xB0", std::string::npos},
    };
    for (const auto& c : cases) EXPECT_EQ(firstUtf8Letter(c.bytes), c.letter) << c.name;
}

TEST(EncodingGuess, InvalidUtf8IsFoundWhereItBegins)
{
    struct Case {
        std::string bytes;
        std::size_t at;
    };
    const Case cases[] = {
        {"ABC", std::string::npos},
        {kCelikUtf8, std::string::npos},
        {"\xE2\x80\x9C" "A" "\xE2\x80\x9D", std::string::npos},  // curly quotes
        {"\xF0\x9F\x98\x80", std::string::npos},                 // beyond the basic plane
        {"AB\x80", 2},                                           // a stray continuation byte
        {"A\xC4", 1},                                            // cut short
        {"A\xC0\xAF", 1},                                        // an overlong slash
        {"\xE0\x80\xAF", 0},                                     // overlong in three bytes
        {"\xED\xA0\x80", 0},                                     // a surrogate
        {"\xF4\x90\x80\x80", 0},                                 // beyond U+10FFFF
        {"\xC3" "E", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(firstInvalidUtf8(c.bytes), c.at) << c.bytes;
}

TEST(CodePageFit, TheFirstCharacterTheCodePageCannotHoldIsNamed)
{
    struct Case {
        const char* name;
        std::string text;
        std::string notHeld;
    };
    const Case cases[] = {
        {"ASCII", "HE200A", ""},
        {"the Turkish capitals", "\xC3\x87\xC4\x9E\xC4\xB0\xC3\x96\xC5\x9E\xC3\x9C", ""},  // ÇĞİÖŞÜ
        {"the Turkish small letters", "\xC3\xA7\xC4\x9F\xC4\xB1\xC3\xB6\xC5\x9F\xC3\xBC", ""},  // çğıöşü
        {"curly quotes", "\xE2\x80\x9C" "A" "\xE2\x80\x9D", ""},
        {"Cyrillic", "\xD0\x91\xD0\x90\xD0\x9B", "\xD0\x91"},  // БАЛ: Б
        {"a Greek letter after ASCII", "I-\xCE\xA9", "\xCE\xA9"},  // Ω
        {"an emoji", "A\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a C1 control character", "A\xC2\x81", "\xC2\x81"},
        {"a byte that is no UTF-8", "A\xFF", "\xFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstCharacterNotHeld(c.text, Encoding::Cp1254), c.notHeld) << c.name;
    // UTF-8 itself holds every character, but no broken byte.
    EXPECT_EQ(firstCharacterNotHeld("\xD0\x91", Encoding::Utf8), "");
    EXPECT_EQ(firstCharacterNotHeld("A\xFF", Encoding::Utf8), "\xFF");
}

}  // namespace
}  // namespace platform::textfile
