// A caption's font made small enough for the caption to fit the width it is given.
#pragma once

#include <string_view>

#include "platform/qt/font.h"

namespace platform {

// The least size (points) at which the suite's sans-serif font, drawn without smoothing at 96 dots per inch,
// keeps its letters apart: at 6.25 points and below its "G" is drawn as an "O".
inline constexpr double LeastLegibleFontSize = 6.5;

// `font`, made smaller a quarter point at a time down to `smallest` points, until `text` is at most `width`
// pixels wide in it; the font itself when the text fits already, the smallest size when none fits.
Font FontToFit(Font font, std::string_view text, int width, double smallest = 6.0);

}  // namespace platform
