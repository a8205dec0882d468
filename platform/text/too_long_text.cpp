#include "platform/text/too_long_text.h"

#include "platform/text/message_quote.h"

namespace platform::text {

std::string TooLongTextRefusal(bool english, const std::string& where, std::string_view refused, int most)
{
    const std::string quoted = QuoteForMessage(refused, english);
    const std::string count = std::to_string(most);
    if (english) return where + ": at most " + count + " characters can be typed; " + quoted + " was not taken. The old value is kept.";
    return where + ": en fazla " + count + " karakter yazilabilir; " + quoted + " alinmadi. Eski deger korundu.";
}

std::string TooLongTextLine(bool english, const std::string& where, int most)
{
    const std::string count = std::to_string(most);
    if (english) return where + ": at most " + count + " characters; the old value is kept.";
    return where + ": en fazla " + count + " karakter; eski deger korundu.";
}

}  // namespace platform::text
