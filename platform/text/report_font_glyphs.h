// The report's own characters: the reports write code page 1254 characters whose bytes the report font
// draws as box lines and Greek letters ("Ä" for a horizontal line). Files keep those bytes; what is shown
// on screen or on paper takes the characters they stand for.
#pragma once

#include <string>

namespace platform::text {

// The text with each such character (UTF-8) replaced by the box-drawing or Greek character it stands for.
std::string ReportFontGlyphs(const std::string& text);

}  // namespace platform::text
