// Words too long for a message box's line get places to break; other words and the blanks between them stay as
// they were, and taking the places out gives the text back.
#include "platform/text/long_word_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::text::WithBreaksInLongWords;
using platform::text::WithoutBreaks;

const std::string Z = "\xE2\x80\x8B";  // the zero-width space

TEST(LongWordBreaksTest, OnlyWordsLongerThanTheLimitAreBrokenBetweenEveryTwoCharacters)
{
    struct Case {
        std::string text;
        std::size_t longest;
        std::string shown;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"abc de", 3, "abc de"},                                     // at the limit: whole
        {"abcd de", 3, "a" + Z + "b" + Z + "c" + Z + "d de"},         // one past it: broken
        {"x /ab/cd\n  efgh\t", 3, "x /" + Z + "a" + Z + "b" + Z + "/" + Z + "c" + Z + "d\n  e" + Z + "f" + Z + "g" + Z + "h\t"},
        // Turkish letters are one character each, never split inside.
        {"çğış", 3, "ç" + Z + "ğ" + Z + "ı" + Z + "ş"},
        {"çğı ş", 3, "çğı ş"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(WithBreaksInLongWords(c.text, c.longest), c.shown);
        EXPECT_EQ(WithoutBreaks(c.shown), c.text);
    }
}

// A path with a folder name of 250 letters, as a message names it: the 40-character limit of quoted texts
// leaves the words of the message whole and breaks the path alone.
TEST(LongWordBreaksTest, APathWithALongFolderNameIsBrokenAndTheWordsAroundItAreNot)
{
    const std::string path = "/home/user/" + std::string(250, 'A') + "/PORTAL.KV1";
    const std::string message = "Dosya okunamadı: " + path + " (satır 3)";
    const std::string shown = WithBreaksInLongWords(message);
    EXPECT_EQ(shown.rfind("Dosya okunamadı: /", 0), 0u);
    EXPECT_NE(shown.find(" (satır 3)"), std::string::npos);
    // 262 characters in the path's word: 261 places to break.
    std::size_t places = 0;
    for (std::size_t at = shown.find(Z); at != std::string::npos; at = shown.find(Z, at + 1)) ++places;
    EXPECT_EQ(places, path.size() - 1);
    EXPECT_EQ(WithoutBreaks(shown), message);
}

}  // namespace
