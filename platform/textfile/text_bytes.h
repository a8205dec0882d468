#pragma once
// The bytes a text file holds.

namespace platform::textfile {

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A byte no text file holds: a control character other than tab, form feed and the line ends, or DEL. The
// bytes a code page leaves undefined are read as C1 control characters and stay readable.
inline bool isForeignToText(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\f' && !isLineEnd(c)) || u == 0x7F;
}

}  // namespace platform::textfile
