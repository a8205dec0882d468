#include "spaceframe/analysis/result_field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kiv3d {

namespace {
constexpr std::size_t FieldWidth = 8;
}  // namespace

void AppendResultField(std::string& line, double value)
{
    if (std::fabs(value) > 1000000000.0) {
        line.append("    \xC3\x8A   ");  // 4 blanks, "Ê", 3 blanks
        return;
    }
    if (std::isnan(value)) {
        line.append("     NaN");
        return;
    }
    // Rounded to 4 decimals, halves away from zero; below 10⁹ the units fit a 64-bit number exactly.
    const auto units = static_cast<unsigned long long>(std::llround(std::fabs(value) * 10000.0));
    char text[32];
    char* const end = text + sizeof text;
    char* first = end;
    unsigned long long fraction = units % 10000, whole = units / 10000;
    for (int k = 0; k < 4; ++k) {
        *--first = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    *--first = '.';
    do {
        *--first = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (value < 0 && units != 0)
        *--first = '-';  // no sign on a value that rounds to 0
    const std::size_t length = static_cast<std::size_t>(end - first);
    if (length < FieldWidth)
        line.append(FieldWidth - length, ' ');
    line.append(first, std::min(length, FieldWidth));
}

void AppendSignedNumber(std::string& line, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    if (value >= 0)
        line += ' ';
    line.append(text, result.ptr);
}

void AppendJointColumn(std::string& line, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const std::size_t length = static_cast<std::size_t>(result.ptr - text);
    line.append(text, std::min<std::size_t>(length, 4));
    if (length < 4)
        line.append(4 - length, ' ');
}

}  // namespace kiv3d
