#include "platform/text/equals_ignoring_case.h"

#include <gtest/gtest.h>

#include "tests/support/test_locales.h"

namespace platform::text {
namespace {

TEST(EqualsIgnoringCase, IgnoresTheCaseOfAsciiLettersOnly)
{
    EXPECT_TRUE(EqualsIgnoringCase("Kiv1.Pro", "KIV1.PRO"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
    EXPECT_FALSE(EqualsIgnoringCase("KIV1.PRO", "KIV1.PR"));
    EXPECT_FALSE(EqualsIgnoringCase("KIV1.PRO", "KIV3.PRO"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\x87" "ELIK", "\xC3\xA7" "elik"));  // Çelik: a Turkish letter keeps its case
}

// Names compare the same under every locale: the ASCII letters apart from their case ("kiris" is "KIRIS" under a
// Turkish locale too, where the C library gives "I" no small letter or makes it the dotless one), every other
// byte as itself: the Turkish letters of code page 1254 and of UTF-8, which a Turkish single-byte locale
// would fold, each stay apart from their other case and from the ASCII letters.
TEST(EqualsIgnoringCase, ComparesTheSameUnderEveryLocale)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"kiris.kv3", "KIRIS.KV3", true},
        {"kiv1", "KIV1", true},
        {"kivcard.ops", "KIVCARD.OPS", true},
        {"WhatsThisHelpID", "WHATSTHISHELPID", true},
        {"Visible", "vIsIbLe", true},
        {"KIRIS", "KIRIS ", false},
        // Code page 1254: Ç ç, İ, ı, Ş ş, Ğ ğ.
        {"\xC7" "ELIK", "\xE7" "elik", false},
        {"\xC7" "ELIK", "\xC7" "elik", true},
        {"\xDD", "i", false},
        {"\xDD", "I", false},
        {"\xFD", "I", false},
        {"\xFD", "i", false},
        {"\xDD", "\xFD", false},
        {"\xDE", "\xFE", false},
        {"\xD0", "\xF0", false},
        // UTF-8: İ, ı, Ş ş.
        {"K\xC4\xB0R\xC4\xB0\xC5\x9E", "kiri\xC5\x9F", false},
        {"K\xC4\xB0R\xC4\xB0\xC5\x9E", "KIRI\xC5\x9E", false},
        {"\xC4\xB1", "I", false},
        {"\xC5\x9E", "\xC5\x9F", false},
        {"KIRI\xC5\x9E", "kiri\xC5\x9E", true},
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) {
            EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
            EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
        }
    });
}

// A name begins another apart from the case of its ASCII letters, under every locale: "KIRIS3" begins
// "Kiris30" (a section name read in capitals finds the library's spelling); a Turkish letter begins only a
// name with that letter.
TEST(StartsWithIgnoringCase, ComparesTheBeginningTheSameUnderEveryLocale)
{
    const struct {
        const char* text;
        const char* start;
        bool starts;
    } cases[] = {
        {"Kiris30", "KIRIS3", true},
        {"Kiris30", "Kiris30", true},
        {"Kiris30", "", true},
        {"Kiris", "KIRIS30", false},
        {"Kiris30", "IRIS", false},
        {"kiri\xFE" "30", "KIRI\xFE", true},
        {"kiri\xFE" "30", "KIRI\xDE", false},
        {"K\xDDR\xDDS", "KIR", false},
        {"HandyKIV.ttf", "handykiv", true},
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) EXPECT_EQ(StartsWithIgnoringCase(c.text, c.start), c.starts) << c.text << " / " << c.start;
    });
}

// Names listed in the order of their ASCII letters apart from case, then of their bytes, under every locale:
// "hat" before "Iskele" (under a Turkish locale the C library's "I" sorts before every small letter, or as
// "ı" after "z"), a byte beyond ASCII after every ASCII one, a shorter name before a longer it begins.
TEST(LessIgnoringCase, OrdersTheSameUnderEveryLocale)
{
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"hat", "Iskele", true},
        {"Iskele", "hat", false},
        {"Iskele", "jale", true},
        {"ana", "Iskele", true},
        {"KIRIS", "kiris", false},
        {"kiris", "KIRIS", false},
        {"kiris", "KIRISLER", true},
        {"zemin", "\xC3\x87" "ati", true},
        {"\xC3\x87" "ati", "zemin", false},
        {"zemin", "\xDD" "z", true},
        {"Z", "_", false},
        {"_", "a", true},
        {"", "a", true},
        {"a", "", false},
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) EXPECT_EQ(LessIgnoringCase(c.a, c.b), c.less) << c.a << " < " << c.b;
    });
}

}  // namespace
}  // namespace platform::text
