#pragma once
// A value as a refusal quotes it: with the digits that tell it from its neighbours, so that a value just
// beyond a limit never reads as the limit itself ("1.0000001E+10", not "1E+10").

#include <string>
#include <string_view>

namespace platform::text {

// "NaN", "Inf" or "-Inf" for what is no finite number; a value that a 32-bit float holds exactly, as the
// shortest text that reads back as that float (without the digits a double adds); any other value as a
// 64-bit float with 15 significant digits.
std::string RefusedValueText(double value);

// A value the user typed or a file holds, as a refusal quotes it: the text itself, blanks around it dropped
// ("1E+309", not the largest double it reads as; "0.005", not ".005"); RefusedValueText(value) when there is no
// text (a value given as a number).
std::string RefusedValueText(double value, std::string_view asTyped);

}  // namespace platform::text
