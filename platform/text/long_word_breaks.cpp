#include "platform/text/long_word_breaks.h"

#include <vector>

namespace platform::text {
namespace {

bool EndsAWord(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length in bytes of the UTF-8 character that starts at text[at] (a stray continuation byte counts as one).
std::size_t CharacterBytes(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

std::string WithBreaksInLongWords(std::string_view text, std::size_t longest)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (EndsAWord(text[at])) {
            out += text[at++];
            continue;
        }
        // The word's characters, as byte ranges.
        std::vector<std::string_view> characters;
        while (at < text.size() && !EndsAWord(text[at])) {
            const std::size_t bytes = CharacterBytes(text, at);
            characters.push_back(text.substr(at, bytes));
            at += bytes;
        }
        const bool breakable = characters.size() > longest;
        for (std::size_t k = 0; k < characters.size(); ++k) {
            if (breakable && k > 0) out += ZeroWidthSpace;
            out += characters[k];
        }
    }
    return out;
}

std::string WithoutBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, ZeroWidthSpace.size()) == ZeroWidthSpace) {
            at += ZeroWidthSpace.size();
            continue;
        }
        out += text[at++];
    }
    return out;
}

}  // namespace platform::text
