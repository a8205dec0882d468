#pragma once
// The message of a text refused for being longer than its box takes (a one-line box of a largest length
// never cuts what is typed or pasted into it, platform/qt/text_box.h).

#include <string>
#include <string_view>

namespace platform::text {

// "<where>: en fazla 20 karakter yazilabilir; "..." alinmadi. Eski deger korundu." /
// "<where>: at most 20 characters can be typed; "..." was not taken. The old value is kept.", the text quoted as
// QuoteForMessage quotes it (a long one shortened, with its length). `where` names the box in the language
// chosen.
std::string TooLongTextRefusal(bool english, const std::string& where, std::string_view refused, int most);

// The same refusal in short, for a status line one line high beneath the box ("<where>: at most 20 characters;
// the old value is kept."): the whole refusal, the text quoted, did not fit it and was cut in the quote; the
// message box beside it says it whole.
std::string TooLongTextLine(bool english, const std::string& where, int most);

}  // namespace platform::text
