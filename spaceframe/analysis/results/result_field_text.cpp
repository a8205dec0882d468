#include "spaceframe/analysis/results/result_field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kiv3d {

namespace {
constexpr std::size_t FieldWidth = 8;
}  // namespace

char* PutResultField(char* out, double value)
{
    if (std::fabs(value) > 1000000000.0) {
        std::memcpy(out, "    \xC3\x8A   ", FieldWidth + 1);  // 4 blanks, "Ê" (2 bytes), 3 blanks
        return out + FieldWidth + 1;
    }
    if (std::isnan(value)) {
        std::memcpy(out, "     NaN", FieldWidth);
        return out + FieldWidth;
    }
    // Rounded to 4 decimals, halves away from zero (as llround does). Below 10⁹ the scaled value is below
    // 2⁵², where its whole part converts exactly and taking it off leaves the exact fraction.
    const double scaled = std::fabs(value) * 10000.0;
    const auto whole = static_cast<unsigned long long>(scaled);
    const unsigned long long units = whole + (scaled - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    unsigned fraction = static_cast<unsigned>(units % 10000);
    unsigned long long integer = units / 10000;
    int integerDigits = 1;
    for (unsigned long long rest = integer; rest >= 10; rest /= 10)
        ++integerDigits;
    const bool negative = value < 0 && units != 0;  // no sign on a value that rounds to 0
    const int length = (negative ? 1 : 0) + integerDigits + 5;
    // A text that fits goes straight into the field, right-aligned; a longer one keeps its first 8
    // characters.
    char longer[32];
    char* const text = length <= static_cast<int>(FieldWidth) ? out + FieldWidth - length : longer;
    char* digit = text + length;
    for (int k = 0; k < 4; ++k) {
        *--digit = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    *--digit = '.';
    do {
        *--digit = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
    if (negative)
        *--digit = '-';
    if (text == longer)
        std::memcpy(out, longer, FieldWidth);
    else
        std::memset(out, ' ', FieldWidth - static_cast<std::size_t>(length));
    return out + FieldWidth;
}

void AppendResultField(std::string& line, double value)
{
    char field[ResultFieldBytes];
    line.append(field, PutResultField(field, value));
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

char* PutJointColumn(char* out, std::int64_t value)
{
    const auto result = std::to_chars(out, out + 20, value);
    if (result.ptr < out + 4)
        std::fill(result.ptr, out + 4, ' ');
    return out + 4;
}

}  // namespace kiv3d
