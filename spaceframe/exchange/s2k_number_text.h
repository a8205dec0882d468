// Numbers of the ".S2K" file written with the digit masks of the model's
// FormatNumber ("###0.####": "3." for 3, "0." for 0).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kiv3d {

// A single-precision model value: it is written with the decimals its seven
// significant digits hold, never with the noise of a wider binary value, so
// 0.00538 with 19 mask places is written "0.00538".
std::string S2kNumberText(float value, std::string_view mask);

// A model value written so that the import reads back exactly that value: the file holds `fileValue` (the
// model value in the file's unit) and the import turns the number it reads into the model's value with
// `readBack`. The text is the one of S2kNumberText when that reads back as `modelValue`; else the shortest one
// that does, with more places than the mask has where the value needs them (0.000084821045 m⁴ for an Ix of
// 8482.1045 cm⁴, where 0.00008482104 would read back as the float below it, 8482.1035; 0.000000000000000000000001
// m² for an area of 1e-20 cm², which the mask's 19 places would write as 0). A value no such text gives back
// (beyond any float) keeps the text of S2kNumberText.
std::string S2kNumberTextReadBack(float modelValue, double fileValue, std::string_view mask,
                                  const std::function<float(double)>& readBack);

// A value worked out for the file (a load's share of an element, a place as a fraction of the element's
// length), which a model read back works out again to within its last binary digits: written with the mask's
// places, so that the second export of a model read back writes the same text, and with more where the value
// would keep fewer than three significant digits, so that no such value is written as 0 or as a number of
// one digit: 0.0004 t/m as "0.0004" where "###0.###" alone gives "0.".
std::string S2kSignificantNumberText(float value, std::string_view mask);

// A model value the file holds in the model's own unit, written so that the import reads back exactly that
// single-precision value: 1.23456 m as "1.23456" where "###0.####" alone gives "1.2346", 0.0004 t as "0.0004"
// where "###0.###" alone gives "0.".
std::string S2kExactNumberText(float value, std::string_view mask);

}  // namespace kiv3d
