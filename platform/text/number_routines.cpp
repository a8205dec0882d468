#include "platform/text/number_routines.h"

#include "platform/textfile/encoding.h"
#include "platform/textfile/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace platform::text {

namespace {

// The text with its first "," read as a decimal point, as users type numbers on the pages.
std::string WithDecimalPoint(std::string_view text)
{
    std::string copy(text);
    if (const auto comma = copy.find(','); comma != std::string::npos) copy[comma] = '.';
    return copy;
}

}  // namespace

double ParseNumber(std::string_view text) { return platform::textfile::parseNumberPrefix(WithDecimalPoint(text)); }

std::optional<double> TypedNumber(std::string_view text, bool decimalComma)
{
    const std::string number = decimalComma ? WithDecimalPoint(text) : std::string(text);
    if (number.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    const std::optional<double> value = platform::textfile::parseNumberItem(number);
    if (!value || *value != 0) return value;
    // 0 from a mantissa with a digit other than 0 is a number below the double range.
    const std::size_t exponent = number.find_first_of("EeDd");
    const std::string_view mantissa = std::string_view(number).substr(0, exponent);
    if (mantissa.find_first_of("123456789") == std::string_view::npos) return 0.0;
    const double smallest = std::numeric_limits<double>::denorm_min();
    return mantissa.find('-') != std::string_view::npos ? -smallest : smallest;
}

double LeadingNumber(std::string_view text)
{
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\t') compact += c;
    return platform::textfile::parseNumberPrefix(compact);
}

double LeadingSizeNumber(std::string_view text) { return LeadingNumber(WithDecimalPoint(text)); }

std::string NumberText(float value) { return platform::textfile::formatSingle(value); }

std::string NumberText(double value) { return platform::textfile::formatDouble(value); }

std::string NumberText(std::int64_t value) { return platform::textfile::formatInteger(value); }

std::string FormatNumber(double value, std::string_view mask)
{
    const auto point = mask.find('.');
    const std::string_view integerMask = mask.substr(0, point);
    const std::string_view fractionMask = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
    int decimals = 0;
    for (const char c : fractionMask)
        if (c == '0' || c == '#') ++decimals;
    int integerZeros = 0;
    for (const char c : integerMask)
        if (c == '0') ++integerZeros;

    // A value that is no number (a damaged result record) has no digits to lay out.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";

    const double magnitude = std::fabs(value);
    std::string integerDigits;
    std::string fractionDigits;
    const double scaled = magnitude * std::pow(10.0, decimals);
    if (std::isfinite(scaled) && scaled < 9e18) {
        const auto units = static_cast<unsigned long long>(std::llround(scaled));
        unsigned long long divisor = 1;
        for (int k = 0; k < decimals; ++k) divisor *= 10;
        integerDigits = std::to_string(units / divisor);
        if (decimals > 0) {
            fractionDigits = std::to_string(units % divisor);
            fractionDigits.insert(0, static_cast<std::size_t>(decimals) - fractionDigits.size(), '0');
        }
    } else {
        char buffer[400];
        const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
        std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        const auto dot = text.find_first_of(".,");
        integerDigits = text.substr(0, dot);
        fractionDigits = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    }
    const bool isZero = integerDigits.find_first_not_of('0') == std::string::npos &&
                        fractionDigits.find_first_not_of('0') == std::string::npos;

    // Fraction: trailing digits under "#" are dropped when they are 0.
    int keep = decimals;
    for (int k = static_cast<int>(fractionMask.size()) - 1; k >= 0 && keep > 0; --k) {
        const char c = fractionMask[static_cast<std::size_t>(k)];
        if (c == '0') break;
        if (c == '#') {
            if (fractionDigits[static_cast<std::size_t>(keep - 1)] != '0') break;
            --keep;
        }
    }
    fractionDigits.resize(static_cast<std::size_t>(keep));

    // Integer part: leading zeros only as far as the mask asks for them.
    integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
    if (static_cast<int>(integerDigits.size()) < integerZeros)
        integerDigits.insert(0, static_cast<std::size_t>(integerZeros) - integerDigits.size(), '0');

    std::string text = (value < 0 && !isZero) ? "-" : "";
    text += integerDigits;
    if (point != std::string_view::npos) text += "." + fractionDigits;
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    return text;
}

std::string FormatField(double value, int width, int decimals)
{
    if (width < 0) width = 0;
    if (std::fabs(value) > 1000000000.0) {
        const int left = width / 2;
        return std::string(static_cast<std::size_t>(left), ' ') + "\xC3\x8A" +
               std::string(static_cast<std::size_t>(std::max(0, width - left - 1)), ' ');
    }
    std::string mask;
    if (decimals > 0) {
        const int hashes = width - decimals - 2;
        if (hashes > 0) mask.append(static_cast<std::size_t>(hashes), '#');
        mask += "0.";
        mask.append(static_cast<std::size_t>(decimals), '0');
    } else {
        mask.append(static_cast<std::size_t>(width), '#');
    }
    std::string text = FormatNumber(value, mask);
    const std::size_t length = platform::textfile::characterCount(text);
    const auto target = static_cast<std::size_t>(width);
    if (length < target) text.insert(0, target - length, ' ');
    else if (length > target) text = std::string(platform::textfile::firstCharacters(text, target));
    return text;
}

}  // namespace platform::text
