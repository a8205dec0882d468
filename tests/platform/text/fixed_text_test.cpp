#include "platform/text/fixed_text.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(FitText, CutsOrPadsToTheWidthInCharacters)
{
    const struct {
        const char* text;
        int width;
        const char* fitted;
    } cases[] = {
        {"B1", 12, "B1          "},
        {"HEB 300 EXTRA LONG", 12, "HEB 300 EXTR"},
        {"", 3, "   "},
        {"\xC3\x87\xC4\xB0" "FT", 3, "\xC3\x87\xC4\xB0" "F"},  // ÇİFT: Turkish letters are one character each
        {"\xC5\x9E", 2, "\xC5\x9E "},                          // Ş and one blank
        {"abc", 0, ""},
        {"abc", -4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FitText(c.text, c.width), c.fitted) << c.text << " " << c.width;
}

TEST(FitText, TrimsBlanksOnOneSideOnly)
{
    EXPECT_EQ(TrimRight("  IPE 200   "), "  IPE 200");
    EXPECT_EQ(TrimLeft("  IPE 200   "), "IPE 200   ");
    EXPECT_EQ(TrimRight("    "), "");
    EXPECT_EQ(TrimLeft("    "), "");
    EXPECT_EQ(TrimRight(""), "");
}

// A label's words as a message names its box: the padding that lines up the units goes, one blank between words
// stays, a Turkish letter or a unit sign is kept as it is.
TEST(LabelWords, DropsThePaddingAroundAndBetweenWords)
{
    const struct {
        const char* label;
        const char* words;
    } cases[] = {
        {"A alan              cm\xC2\xB2", "A alan cm\xC2\xB2"},
        {"X coordinates       (m)", "X coordinates (m)"},
        {"  1.yuk  Mx   (tm)  ", "1.yuk Mx (tm)"},
        {"\xC3\x87EL\xC4\xB0K  ", "\xC3\x87EL\xC4\xB0K"},
        {"G", "G"},
        {"    ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelWords(c.label), c.words) << c.label;
}

TEST(FixedText, HoldsExactlyTwelveCharacters)
{
    Name12 name;
    EXPECT_EQ(name.padded(), std::string(12, ' '));
    EXPECT_TRUE(name.isBlank());
    name = "\xC3\x87\xC4\xB0" "FT KOLON 123";  // ÇİFT KOLON 123
    EXPECT_EQ(name.padded(), "\xC3\x87\xC4\xB0" "FT KOLON 1");
    EXPECT_EQ(name.trimmed(), "\xC3\x87\xC4\xB0" "FT KOLON 1");
    EXPECT_EQ(name.firstCode(), 0xC3);
    EXPECT_FALSE(name.isBlank());
    EXPECT_EQ(Name12("K1"), Name12("K1          "));
    EXPECT_NE(Name12("K1"), Name12("K2"));
    EXPECT_EQ(Name12(std::string("UPN 100")).trimmed(), "UPN 100");
}

}  // namespace
}  // namespace platform::text
