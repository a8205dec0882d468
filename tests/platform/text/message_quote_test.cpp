// A text as a message quotes it: whole up to 40 characters, beyond that its first 40, "…" and its length, so that
// a message box holding a long paste stays on the screen.
#include "platform/text/message_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::text {
namespace {

TEST(MessageQuote, AShortTextIsQuotedWhole)
{
    EXPECT_EQ(QuoteForMessage("2x", true), "\"2x\"");
    EXPECT_EQ(QuoteForMessage("", false), "\"\"");
    const std::string forty(40, '9');
    EXPECT_EQ(QuoteForMessage(forty, true), "\"" + forty + "\"");
    EXPECT_EQ(ShownForMessage(forty, false), forty);
}

TEST(MessageQuote, ALongTextShowsItsStartAndItsLength)
{
    const std::string nines(300, '9');
    EXPECT_EQ(QuoteForMessage(nines, true), "\"" + std::string(40, '9') + "\xE2\x80\xA6\" (300 characters)");
    EXPECT_EQ(QuoteForMessage(nines, false), "\"" + std::string(40, '9') + "\xE2\x80\xA6\" (300 karakter)");
    EXPECT_EQ(ShownForMessage(std::string(41, '1'), true), std::string(40, '1') + "\xE2\x80\xA6 (41 characters)");
    // A Turkish letter is one character, and is never cut through.
    std::string turkish;
    for (int k = 0; k < 45; ++k) turkish += "\xC5\x9F";  // ş
    const MessageText shown = ShortenForMessage(turkish, true);
    EXPECT_EQ(shown.head, turkish.substr(0, 80) + "\xE2\x80\xA6");
    EXPECT_EQ(shown.length, " (45 characters)");
    EXPECT_EQ(CharacterCount(turkish), 45u);
}

// A path is shown whole up to 64 characters; a longer one keeps its first 31 and last 32 characters, "…"
// between, so that the folder it starts in and the file's name and extension stay in view.
TEST(MessageQuote, ALongPathShowsItsStartAndItsEnd)
{
    const std::string sixtyFour = "/home/user/" + std::string(49, 'A') + ".KV3";
    ASSERT_EQ(sixtyFour.size(), 64u);
    EXPECT_EQ(ShortenedInMiddle(sixtyFour), sixtyFour);
    const std::string path = "/home/user/models/" + std::string(252, 'B') + ".KV3";
    EXPECT_EQ(ShortenedInMiddle(path), "/home/user/models/" + std::string(13, 'B') + "\xE2\x80\xA6" + std::string(28, 'B') + ".KV3");
    // Counted and cut in characters: a Turkish letter (two bytes) is never cut through.
    std::string turkish = "/";
    for (int k = 0; k < 100; ++k) turkish += "\xC5\x9F";  // ş
    const std::string shown = ShortenedInMiddle(turkish);
    EXPECT_EQ(shown, "/" + turkish.substr(1, 60) + "\xE2\x80\xA6" + turkish.substr(turkish.size() - 64));
    EXPECT_EQ(CharacterCount(shown), 64u);
}

}  // namespace
}  // namespace platform::text
