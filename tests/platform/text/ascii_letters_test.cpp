#include "platform/text/ascii_letters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_locales.h"

namespace platform::text {
namespace {

// Every byte, under every locale: the 26 ASCII letters turn into their other case, each other byte (digits,
// signs, and the bytes of the Turkish letters in code page 1254 and UTF-8) stays as it is.
TEST(AsciiLetters, OnlyTheAsciiLettersHaveACaseUnderEveryLocale)
{
    test_support::ForEachLocaleOfLetterCase([] {
        for (int code = 0; code < 256; ++code) {
            const char c = static_cast<char>(code);
            const bool capital = code >= 'A' && code <= 'Z', small = code >= 'a' && code <= 'z';
            EXPECT_EQ(AsciiLower(c), capital ? static_cast<char>(code + 32) : c) << code;
            EXPECT_EQ(AsciiUpper(c), small ? static_cast<char>(code - 32) : c) << code;
            EXPECT_EQ(IsAsciiLetterOrDigit(c), capital || small || (code >= '0' && code <= '9')) << code;
        }
        EXPECT_EQ(AsciiLower('I'), 'i');
        EXPECT_EQ(AsciiUpper('i'), 'I');
        EXPECT_EQ(AsciiUpperCase("Demir 37"), "DEMIR 37");
        EXPECT_EQ(AsciiLowerCase("KIVCARD.OPS"), "kivcard.ops");
        // ÇELİK and çelik in code page 1254, then DEMİR and dıl in UTF-8: only the ASCII letters change.
        EXPECT_EQ(AsciiLowerCase("\xC7" "EL\xDD" "K"), "\xC7" "el\xDD" "k");
        EXPECT_EQ(AsciiUpperCase("\xE7" "el\xFD" "k"), "\xE7" "EL\xFD" "K");
        EXPECT_EQ(AsciiLowerCase("DEM\xC4\xB0R"), "dem\xC4\xB0r");
        EXPECT_EQ(AsciiUpperCase("d\xC4\xB1l"), "D\xC4\xB1L");
        EXPECT_EQ(AsciiUpperCase(""), "");
    });
}

}  // namespace
}  // namespace platform::text
