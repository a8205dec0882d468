/*
 * Turns single-precision model values into the file's number texts through FormatNumber masks.
 * S2kNumberText takes the value's shortest decimal and cuts the mask's places down to those seven
 * significant digits hold. S2kNumberTextReadBack and S2kSignificantNumberText start from that text
 * and widen the places only when it would not read back or would keep too few digits.
 * S2kExactNumberText is the read-back path with a plain float cast.
 */
#include "spaceframe/exchange/s2k_number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/textfile/number_format.h"
#include "spaceframe/model/number_routines.h"

namespace kiv3d {

std::string S2kNumberText(float value, std::string_view mask) {
    // Non-finite values and zero are written as the mask writes 0, which also keeps log10 below
    // from being taken of zero.
    if (!std::isfinite(value) || value == 0.0f) return FormatNumber(0.0, mask);
    // The value as its shortest decimal, then no more places than seven significant digits need.
    const double decimal = platform::textfile::parseNumberPrefix(platform::textfile::formatSingle(value));
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(decimal))));
    // Example: 0.00538 has exponent -3, so 9 places are held; a value of 1000000 or more holds
    // none.
    const int placesHeld = exponent >= 6 ? 0 : 6 - exponent;
    const std::size_t point = mask.find('.');
    if (point == std::string_view::npos) return FormatNumber(decimal, mask);
    const std::size_t places = mask.size() - point - 1;
    const std::string_view fitted =
        places > static_cast<std::size_t>(placesHeld) ? mask.substr(0, point + 1 + placesHeld) : mask;
    return FormatNumber(decimal, fitted);
}

std::string S2kNumberTextReadBack(float modelValue, double fileValue, std::string_view mask,
                                  const std::function<float(double)>& readBack) {
    const std::string seven = S2kNumberText(static_cast<float>(fileValue), mask);
    const auto readsBack = [&](const std::string& text) {
        return readBack(platform::textfile::parseNumberPrefix(text)) == modelValue;
    };
    if (!std::isfinite(fileValue) || fileValue == 0 || readsBack(seven)) return seven;
    const std::size_t point = mask.find('.');
    if (point == std::string_view::npos) return seven;
    // The fewest significant digits that give the value back, as many places as they take.
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(fileValue))));
    // Tries 1 to 17 significant digits, with places = digits - 1 - exponent: for 8.4821045e-5
    // (exponent -5), eight digits take 12 places. Digit counts that would need negative places are
    // skipped.
    for (int digits = 1; digits <= 17; ++digits) {
        const int places = digits - 1 - exponent;
        if (places < 0) continue;
        // The mask's part up to and with the point, followed by only '#' places.
        const std::string widened = std::string(mask.substr(0, point + 1)) + std::string(static_cast<std::size_t>(places), '#');
        const std::string text = FormatNumber(fileValue, widened);
        if (readsBack(text)) return text;
    }
    return seven;
}

std::string S2kSignificantNumberText(float value, std::string_view mask) {
    const std::string usual = S2kNumberText(value, mask);
    const std::size_t point = mask.find('.');
    if (!std::isfinite(value) || value == 0.0f || point == std::string_view::npos) return usual;
    const double decimal = platform::textfile::parseNumberPrefix(platform::textfile::formatSingle(value));
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(decimal))));
    // The places that keep three significant digits: 0.0004 has exponent -4 and so needs 6; the
    // mask is widened only when it has fewer.
    const int places = 2 - exponent;
    if (places <= static_cast<int>(mask.size() - point - 1)) return usual;
    return FormatNumber(decimal, std::string(mask.substr(0, point + 1)) + std::string(static_cast<std::size_t>(places), '#'));
}

std::string S2kExactNumberText(float value, std::string_view mask) {
    // The file holds the model's own unit, so the file value is the model value and reading back
    // is only the cast to float.
    return S2kNumberTextReadBack(value, value, mask, [](double read) { return static_cast<float>(read); });
}

}  // namespace kiv3d
