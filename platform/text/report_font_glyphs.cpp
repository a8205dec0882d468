#include "platform/text/report_font_glyphs.h"

#include <array>
#include <string_view>
#include <utility>

namespace platform::text {

std::string ReportFontGlyphs(const std::string& text)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 13> glyphs{{
        {"\u00DA", "\u250C"}, {"\u00BF", "\u2510"}, {"\u00C0", "\u2514"}, {"\u00D9", "\u2518"}, {"\u00C4", "\u2500"},
        {"\u00C2", "\u252C"}, {"\u00C1", "\u2534"}, {"\u00C3", "\u251C"}, {"\u00B4", "\u2524"}, {"\u00C5", "\u253C"},
        {"\u00A1", "\u2502"}, {"\u00EB", "\u03B4"}, {"\u00E9", "\u03B8"},
    }};
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [from, to] : glyphs) {
            if (text.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace platform::text
