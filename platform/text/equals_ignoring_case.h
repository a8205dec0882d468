#pragma once
// Names compared as the programs compare them (files, saved keys, control and property names, section and
// material names): apart from the letter case of ASCII letters, the same under every locale (ascii_letters.h).
// Header only, so that every layer can use it without linking this library.

#include <algorithm>
#include <string_view>

#include "platform/text/ascii_letters.h"

namespace platform::text {

// True when `a` and `b` are equal apart from the letter case of ASCII letters.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// True when `text` begins with `start` apart from the letter case of ASCII letters.
inline bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && EqualsIgnoringCase(text.substr(0, start.size()), start);
}

// The order of names listed for the user: byte by byte with ASCII capitals taken as small letters, so that
// "hat" comes before "Iskele" and "KIRIS" beside "kiris"; bytes beyond ASCII (Turkish letters) after every
// ASCII one. Names equal apart from case are neither before the other.
inline bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
    });
}

}  // namespace platform::text
