#include "platform/textfile/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::textfile {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Turns the output of to_chars in general format ("0.5", "2.1e+07") into the file notation (".5", "2.1E+07").
std::string toFileNotation(const char* begin, const char* end)
{
    std::string text(begin, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    if (text.starts_with("0.")) text.erase(0, 1);
    else if (text.starts_with("-0.")) text.erase(1, 1);
    return text;
}

template <typename Float>
std::string formatFloat(Float value, int precision)
{
    if (!std::isfinite(value) || value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return toFileNotation(buffer, result.ptr);
}

// Whether a number out of the double range, as from_chars reads it ("0.000123e-400"), lies below the range
// rather than above it: the power of ten of its first significant digit, its exponent counted, is negative.
// "0." and 400 zeros before a 1 is below it as much as 1e-400 is.
bool belowTheRange(const std::string& digits)
{
    const std::size_t e = digits.find('e');
    const std::string_view mantissa = std::string_view(digits).substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return true;
    long long power = first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    if (e != std::string::npos) {
        // Held to a bound far beyond any power the digits of a text can outweigh.
        constexpr long long kBound = 1'000'000'000'000LL;
        const bool negative = e + 1 < digits.size() && digits[e + 1] == '-';
        long long exponent = 0;
        for (std::size_t k = e + 1; k < digits.size(); ++k)
            if (isDigit(digits[k])) exponent = std::min(kBound, exponent * 10 + (digits[k] - '0'));
        power += negative ? -exponent : exponent;
    }
    return power < 0;
}

}  // namespace

std::string formatSingle(float value) { return formatFloat(value, 7); }

std::string formatDouble(double value) { return formatFloat(value, 15); }

namespace {

// The text of `value` at `precision` significant digits, or more digits until the text reads back as exactly
// the same value. Values that need no more digits are written as at the usual precision.
template <typename Float>
std::string formatExactFrom(Float value, int precision)
{
    constexpr int maxDigits = std::numeric_limits<Float>::max_digits10;
    for (;; ++precision) {
        std::string text = formatFloat(value, precision);
        // Checked the way the readers take it back: as a 64-bit number, then narrowed.
        if (precision >= maxDigits || static_cast<Float>(parseNumberPrefix(text)) == value) return text;
    }
}

}  // namespace

std::string formatSingleExact(float value) { return formatExactFrom(value, 7); }

std::string formatDoubleExact(double value) { return formatExactFrom(value, 15); }

std::string formatInteger(std::int64_t value) { return std::to_string(value); }

double parseNumberPrefix(std::string_view text, std::size_t* used)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string digits;  // the number as from_chars reads it
    std::size_t mantissaDigits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        digits += text[pos++];
        ++mantissaDigits;
    }
    if (pos < text.size() && text[pos] == '.') {
        digits += text[pos++];
        while (pos < text.size() && isDigit(text[pos])) {
            digits += text[pos++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        if (used) *used = 0;
        return 0.0;
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        std::size_t look = pos + 1;
        std::string exponent = "e";
        if (look < text.size() && (text[look] == '+' || text[look] == '-')) exponent += text[look++];
        if (look < text.size() && isDigit(text[look])) {
            while (look < text.size() && isDigit(text[look])) exponent += text[look++];
            digits += exponent;
            pos = look;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives the largest finite magnitude, too small gives 0: never an infinity in the model.
        value = belowTheRange(digits) ? 0.0 : std::numeric_limits<double>::max();
    }
    if (used) *used = pos;
    return negative ? -value : value;
}

std::optional<double> parseNumberItem(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    text = text.substr(0, end);
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    if (start == text.size()) return 0.0;
    std::size_t used = 0;
    const double value = parseNumberPrefix(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
}

bool fitsSingle(double value)
{
    // Half a unit in the last place above the largest float: values below it round down to it, values from
    // it on round to infinity (the largest float's last bit is odd, so a tie goes up).
    constexpr double kHalfStepAboveLargest = 0x1p103;
    constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + kHalfStepAboveLargest;
    return std::isfinite(value) && std::fabs(value) < kLimit;
}

}  // namespace platform::textfile
