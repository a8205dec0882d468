#pragma once
// Locale-proof number texts of both programs: "." is always the decimal point, whatever the regional settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The number at the start of a typed text; the first "," counts as ".". A text with no number gives 0.
double ParseNumber(std::string_view text);

// The whole of a typed text as one number, blanks around it dropped; with `decimalComma` the first ","
// counts as ".". No value for a blank text, nor for anything but one number ("NaN", "inf", "2x", "1 2"),
// so that such a text is never taken for 0. A number beyond the double range reads as the largest double
// of its sign, one too small for it (other than 0) as the smallest of its sign, so that range rules
// refuse both.
std::optional<double> TypedNumber(std::string_view text, bool decimalComma = true);

// The number a text starts with, read as section names are read: "." is the decimal point, blanks anywhere
// are left out, reading stops at the first character that cannot continue the number, and a text that does
// not start with a number reads as 0.
double LeadingNumber(std::string_view text);

// The number a size typed in a section name starts with ("25,5" of "25,5x40"): read as LeadingNumber reads
// it, with the first "," counted as "." as the pages count a decimal comma.
double LeadingSizeNumber(std::string_view text);

// The value as text: "." decimal point, no leading blank, no 0 before the point below 1 (".5", "-.5"),
// at most 7 significant digits for a 32-bit float and 15 for a 64-bit float, exponent form "2.1E+07".
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(std::int64_t value);
inline std::string NumberText(int value) { return NumberText(static_cast<std::int64_t>(value)); }

// The value formatted with a numeric mask: "0" a digit always shown, "#" a digit shown only when significant,
// "." the decimal point. The value is rounded (halves away from zero) to the mask's decimals. A value that is
// not a number gives "NaN", an infinity "Inf" or "-Inf".
std::string FormatNumber(double value, std::string_view mask);

// A right-aligned field of exactly `width` characters with `decimals` decimals; a magnitude above 10⁹ gives
// a field holding "Ê" in its middle; a text too long for the field keeps its first `width` characters.
std::string FormatField(double value, int width, int decimals);

}  // namespace platform::text
