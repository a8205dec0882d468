// The message of a text longer than its box takes names the box and the largest length, quotes the text
// (shortened when long) and says the old value is kept.
#include "platform/text/too_long_text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::text {
namespace {

TEST(TooLongText, NamesTheBoxTheLengthAndTheText)
{
    EXPECT_EQ(TooLongTextRefusal(true, "PROJECT NAME", "ABCDEFGHIJKLMNOPQRSTU", 20),
              "PROJECT NAME: at most 20 characters can be typed; \"ABCDEFGHIJKLMNOPQRSTU\" was not taken. The old value is kept.");
    EXPECT_EQ(TooLongTextRefusal(false, "3. kombinasyon, 2. yukleme", std::string(300, '9'), 20),
              "3. kombinasyon, 2. yukleme: en fazla 20 karakter yazilabilir; \"" + std::string(40, '9') +
                  "\xE2\x80\xA6\" (300 karakter) alinmadi. Eski deger korundu.");
}

// The status line beneath a name box is one line of some 70 characters: its refusal leaves the text out (the
// message box quotes it), so that the old value's being kept is not cut off.
TEST(TooLongText, TheStatusLineSaysItShort)
{
    EXPECT_EQ(TooLongTextLine(true, "Folder name", 20), "Folder name: at most 20 characters; the old value is kept.");
    EXPECT_EQ(TooLongTextLine(false, "Klasor ismi", 20), "Klasor ismi: en fazla 20 karakter; eski deger korundu.");
}

}  // namespace
}  // namespace platform::text
