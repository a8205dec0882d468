#pragma once
// Numbers in the invariant notation of the suite's files and texts: "." is the decimal point, no thousands
// separator, no 0 before the point below magnitude 1 (".5", "-.5"), exponent form "2.1E+07", "2E-05".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::textfile {

// A 32-bit float with at most 7 significant digits (the shortest that gives the value back at that precision).
std::string formatSingle(float value);

// A 64-bit float with at most 15 significant digits.
std::string formatDouble(double value);

// The same notation with as many more digits as it takes for the text to read back as exactly the same value
// (at most 9 for a 32-bit and 17 for a 64-bit float). Files are written with these, so that a saved model reads
// back unchanged; values that 7 (or 15) digits give exactly are written as formatSingle (formatDouble) writes them.
std::string formatSingleExact(float value);
std::string formatDoubleExact(double value);

std::string formatInteger(std::int64_t value);

// Reads the number at the start of `text`: leading blanks, an optional sign, digits with at most one ".",
// an optional exponent (E or D, optional sign, digits). Reading stops at the first character that cannot
// continue the number. `used` receives the characters taken (0 when there is no number; the result is then 0).
double parseNumberPrefix(std::string_view text, std::size_t* used = nullptr);

// The whole of `text`, blanks around it allowed, as one number; an empty text is 0. No value when anything
// but a number is there.
std::optional<double> parseNumberItem(std::string_view text);

// True when `value` rounds to a finite 32-bit float: the largest one, 3.40282347E+38, and every value that
// rounds to it, such as "3.4028235E+38" as a file holds it, are taken; what rounds beyond it is not.
bool fitsSingle(double value);

}  // namespace platform::textfile
