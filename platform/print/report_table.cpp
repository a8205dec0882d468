#include "platform/print/report_table.h"

#include "platform/textfile/encoding.h"

namespace platform::print::box {

namespace {

std::string border(const std::vector<int>& widths, const std::string& left, const std::string& middle,
                   const std::string& right)
{
    std::string out = left;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) out += middle;
        for (int k = 0; k < widths[i]; ++k) out += Horizontal;
    }
    return out + right;
}

}  // namespace

std::string TopBorder(const std::vector<int>& widths) { return border(widths, TopLeft, TopTee, TopRight); }
std::string Separator(const std::vector<int>& widths) { return border(widths, LeftTee, Cross, RightTee); }
std::string BottomBorder(const std::vector<int>& widths) { return border(widths, BottomLeft, BottomTee, BottomRight); }

std::string Fit(const std::string& text, int n)
{
    if (n <= 0) return {};
    std::string out(platform::textfile::firstCharacters(text, static_cast<std::size_t>(n)));
    const std::size_t count = platform::textfile::characterCount(out);
    out.append(static_cast<std::size_t>(n) - count, ' ');
    return out;
}

std::string Str(long long n)
{
    return (n >= 0 ? " " : "") + std::to_string(n);
}

}  // namespace platform::print::box
