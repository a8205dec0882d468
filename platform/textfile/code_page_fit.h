#pragma once
// Whether a text held as UTF-8 can be written in one of the suite's code pages.

#include "platform/textfile/encoding.h"

#include <string>
#include <string_view>

namespace platform::textfile {

// The first character of a UTF-8 text that `encoding` cannot hold, as UTF-8 (a byte that is not valid UTF-8
// counts as such a character, alone); empty when the code page holds the whole text. "ÇELİK" fits code page
// 1254, "БАЛКА" does not ("Б").
std::string firstCharacterNotHeld(std::string_view utf8, Encoding encoding);

}  // namespace platform::textfile
