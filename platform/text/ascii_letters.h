#pragma once
// Letters as the programs read names (file names, saved keys, control and property names, section and
// material names): only the 26 ASCII letters have a letter case, and a letter's other case is always the same
// one. The C library's tolower and toupper answer by the user's locale instead: under a Turkish UTF-8 locale
// "I" has no small letter and "i" no capital, and under a Turkish single-byte one they turn into the dotless
// and dotted Turkish letters. The Turkish letters (of code page 1254 or UTF-8) have no case here: each compares
// as itself. Header only, so that every layer can use it without linking this library.

#include <string>

namespace platform::text {

// `c` in small letters when it is an ASCII capital; any other byte as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `c` in capitals when it is an ASCII small letter; any other byte as it is.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `c` is an ASCII letter or digit.
constexpr bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `text` with its ASCII capitals in small letters.
inline std::string AsciiLowerCase(std::string text)
{
    for (char& c : text) c = AsciiLower(c);
    return text;
}

// `text` with its ASCII small letters in capitals.
inline std::string AsciiUpperCase(std::string text)
{
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

}  // namespace platform::text
