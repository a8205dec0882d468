#include "platform/textfile/encoding_guess.h"

#include <algorithm>

namespace platform::textfile {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t firstInvalidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;       // overlong
            else if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;       // overlong
            else if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
        } else {
            return pos;
        }
        if (pos + length > bytes.size()) return pos;
        const auto second = static_cast<unsigned char>(bytes[pos + 1]);
        if (second < low || second > high) return pos;
        for (std::size_t k = 2; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(bytes[pos + k]))) return pos;
        pos += length;
    }
    return std::string_view::npos;
}

std::size_t firstUtf8Letter(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        // A valid character is passed over whole, any other byte alone.
        const std::string_view rest = bytes.substr(pos, 4);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC2 || firstInvalidUtf8(rest.substr(0, std::min(length, rest.size()))) != std::string_view::npos) {
            ++pos;
            continue;
        }
        if (lead >= 0xC3 && lead <= 0xC5) return pos;
        pos += length;
    }
    return std::string_view::npos;
}

GuessedEncoding guessEncoding(std::string_view bytes, Encoding codePage)
{
    if (bytes.starts_with(kUtf8Mark)) return {Encoding::Utf8, kUtf8Mark.size()};
    bool beyondAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            beyondAscii = true;
            break;
        }
    if (beyondAscii && firstInvalidUtf8(bytes) == std::string_view::npos) return {Encoding::Utf8, 0};
    return {codePage, 0};
}

}  // namespace platform::textfile
