#include "installers/fonts/line_wrap.h"

namespace installers::fonts {
namespace {

// The length of the UTF-8 character that starts at `at` (1 for a byte that starts none).
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size()) length = 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

std::vector<std::string> WrapToWidth(const std::string& text, int width,
                                     const std::function<int(std::string_view)>& measure)
{
    std::vector<std::string> pieces;
    std::string_view rest = text;
    while (!rest.empty() && measure(rest) > width) {
        const std::string restText(rest);
        std::size_t fits = 0;        // bytes of whole characters that fit
        std::size_t breakAfter = 0;  // bytes up to the last "/" or blank that fits
        for (std::size_t at = 0; at < restText.size();) {
            const std::size_t next = at + CharacterLength(restText, at);
            if (fits > 0 && measure(rest.substr(0, next)) > width) break;
            fits = next;
            if (restText[at] == '/' || restText[at] == ' ') breakAfter = next;
            at = next;
        }
        const std::size_t cut = breakAfter > 0 && breakAfter < rest.size() ? breakAfter : fits;
        pieces.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    if (!rest.empty() || pieces.empty()) pieces.emplace_back(rest);
    return pieces;
}

}  // namespace installers::fonts
