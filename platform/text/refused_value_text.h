#pragma once
// A value as a refusal quotes it: with the digits that tell it from its neighbours, so that a value just
// beyond a limit never reads as the limit itself ("1.0000001E+10", not "1E+10").

#include <string>

namespace platform::text {

// "NaN", "Inf" or "-Inf" for what is no finite number; a value that a 32-bit float holds exactly, as the
// shortest text that reads back as that float (without the digits a double adds); any other value as a
// 64-bit float with 15 significant digits.
std::string RefusedValueText(double value);

}  // namespace platform::text
