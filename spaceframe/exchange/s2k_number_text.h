// Numbers of the ".S2K" file written with the digit masks of the model's
// FormatNumber ("###0.####": "3." for 3, "0." for 0).
#pragma once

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
// with more significant digits that does (0.000084821045 m⁴ for an Ix of 8482.1045 cm⁴, where 0.00008482104
// would read back as the float below it, 8482.1035). A value no text of the mask gives back keeps the text of
// S2kNumberText.
std::string S2kNumberTextReadBack(float modelValue, double fileValue, std::string_view mask,
                                  float (*readBack)(double));

}  // namespace kiv3d
