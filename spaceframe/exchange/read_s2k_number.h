// Numbers in ".S2K" texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kiv3d {

// The plain value of a text: its longest leading decimal number (blanks
// skipped, optional sign, digits, optional "." and digits, optional exponent
// "E" with optional sign and digits), 0 when it begins with none.
// "12AB" gives 12, "X=" gives 0, "1.5E-03" gives 0.0015.
double S2kPlainValue(std::string_view text);

// A coordinate as the import takes it: one number read whole ("-1.5E-003"), or two with one operator between
// them, each read whole ("2*1.5" gives 3, "-5+2" gives -3, "2*-1E0" gives -2); nothing for any other text ("4*",
// "1+1+2", "4..5", "4E"), which would stand for a part of it.
std::optional<double> S2kWholeExpression(std::string_view text);

// The value of one field of a coordinate: the whole expression where the text
// is one (S2kWholeExpression); otherwise one operator, applied once: "2*1.5"
// gives 3, "5-2" gives 3, "-5+2" gives -3, "2E3" gives 2000.
double ReadS2kNumber(std::string_view text);

// Nearest whole number, halves to the even one, held within +-2^31 - 1 so a
// wild value in a file cannot overflow the integer it is stored in.
std::int32_t RoundS2kNumber(double value);

}  // namespace kiv3d
