#pragma once
// Texts shown in a box that wraps its lines at blanks: a word too long for any line (a path holding a folder
// name of 250 letters, a file's line quoted whole) would run past the box and the screen, so such a word gets
// places where it may be broken.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/message_quote.h"

namespace platform::text {

// The zero-width space (U+200B): a place to break a line that shows nothing.
inline constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";

// `text` (UTF-8) with a zero-width space between every two characters of each word longer than `longest`
// characters, so that such a word is broken at the box's edge; shorter words are left whole, to be wrapped at
// blanks as before. A word is a run of characters other than blanks, tabs and line ends.
std::string WithBreaksInLongWords(std::string_view text, std::size_t longest = QuotedCharacters);

// `text` without the zero-width spaces WithBreaksInLongWords put in: the text as it was given.
std::string WithoutBreaks(std::string_view text);

}  // namespace platform::text
