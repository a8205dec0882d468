#include "platform/text/fixed_text.h"

#include "platform/textfile/encoding.h"

namespace platform::text {

std::string FitText(std::string_view text, int width)
{
    if (width < 1) return std::string();
    const auto count = static_cast<std::size_t>(width);
    std::string fitted(textfile::firstCharacters(text, count));
    fitted.append(count - textfile::characterCount(fitted), ' ');
    return fitted;
}

std::string TrimRight(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimLeft(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string LabelWords(std::string_view label)
{
    std::string words;
    bool blank = false;
    for (const char c : label) {
        if (c == ' ') {
            blank = !words.empty();
            continue;
        }
        if (blank) words += ' ';
        blank = false;
        words += c;
    }
    return words;
}

}  // namespace platform::text
