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
        line.append("    \xC3\x8A   ", FieldWidth + 1);  // 4 blanks, "Ê" (2 bytes), 3 blanks
        return;
    }
    if (std::isnan(value)) {
        line.append("     NaN", FieldWidth);
        return;
    }
    // Rounded to 4 decimals, halves away from zero (as llround does). Below 10⁹ the scaled value is below
    // 2⁵², where its whole part converts exactly and taking it off leaves the exact fraction.
    const double scaled = std::fabs(value) * 10000.0;
    const auto whole = static_cast<unsigned long long>(scaled);
    const unsigned long long units = whole + (scaled - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    char text[32];
    char* const end = text + sizeof text;
    char* first = end - 5;
    unsigned long long fraction = units % 10000, integer = units / 10000;
    first[0] = '.';
    for (int k = 4; k >= 1; --k) {
        first[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    do {
        *--first = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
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
    char* first = text;
    if (value >= 0)
        *first++ = ' ';
    const auto result = std::to_chars(first, text + sizeof text, value);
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
