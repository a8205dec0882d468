#pragma once
// Which encoding a text file another program wrote is in: the suite's code page, or UTF-8 as many programs
// and editors now write text.

#include "platform/textfile/encoding.h"

#include <cstddef>
#include <string_view>

namespace platform::textfile {

struct GuessedEncoding {
    Encoding encoding = Encoding::Cp1254;
    // Bytes of a UTF-8 byte-order mark at the start, to be passed over (0 or 3).
    std::size_t markBytes = 0;
};

// UTF-8 when the bytes begin with its byte-order mark, or when they are valid UTF-8 and hold a character beyond
// ASCII (text in a one-byte code page with letters beyond ASCII, "ÇELİK" as C7 45 4C DD 4B, is all but never valid
// UTF-8); otherwise `codePage`. Plain ASCII reads the same either way.
GuessedEncoding guessEncoding(std::string_view bytes, Encoding codePage);

// Offset of the first byte that does not belong to a valid UTF-8 character (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point beyond U+10FFFF); npos when there is none.
std::size_t firstInvalidUtf8(std::string_view bytes);

// Offset of the first letter beyond ASCII written in UTF-8 in bytes that are not UTF-8 as a whole: two bytes from
// C3 to C5 and a continuation byte (U+00C0 to U+017F, the Turkish letters among them: "Ç" as C3 87), which text in
// the code page all but never holds (there, "Ã" and a symbol). npos when there is none. A file holding such a
// letter and bytes that are no UTF-8 mixes the two: read in either, some of its names would come in wrong.
std::size_t firstUtf8Letter(std::string_view bytes);

}  // namespace platform::textfile
