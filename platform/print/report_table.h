// The boxed tables of the report: box characters (code page 1254 characters whose bytes the report font
// draws as box lines), border lines from cell widths, and fitted cell texts.
#pragma once

#include <string>
#include <vector>

namespace platform::print::box {

// Each is the UTF-8 form of the code page 1254 character of the byte the report font draws.
inline const std::string TopLeft = "\u00DA", TopRight = "\u00BF", BottomLeft = "\u00C0", BottomRight = "\u00D9";
inline const std::string Horizontal = "\u00C4", TopTee = "\u00C2", BottomTee = "\u00C1", LeftTee = "\u00C3";
inline const std::string RightTee = "\u00B4", Cross = "\u00C5", Vertical = "\u00A1";
inline const std::string Delta = "\u00EB", Theta = "\u00E9", Squared = "\u00B2", Degree = "\u00B0";

std::string TopBorder(const std::vector<int>& widths);
std::string Separator(const std::vector<int>& widths);
std::string BottomBorder(const std::vector<int>& widths);

// The text padded with blanks or cut to exactly n characters.
std::string Fit(const std::string& text, int n);
// The number as text with a leading blank when it is not negative.
std::string Str(long long n);

}  // namespace platform::print::box
