#include "platform/textfile/code_page_fit.h"

#include "platform/textfile/encoding_guess.h"

namespace platform::textfile {

std::string firstCharacterNotHeld(std::string_view utf8, Encoding encoding)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        const std::string_view rest = utf8.substr(pos);
        if (firstInvalidUtf8(rest.substr(0, 4)) == 0) return std::string(1, utf8[pos]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = rest.substr(0, length);
        if (encoding != Encoding::Utf8) {
            // A C1 control character stands for a byte the code page leaves undefined: no character it holds.
            const bool control = lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
            // A character the code page cannot hold is written as "?".
            if (control || decode(encode(character, encoding), encoding) != character) return std::string(character);
        }
        pos += length;
    }
    return {};
}

}  // namespace platform::textfile
