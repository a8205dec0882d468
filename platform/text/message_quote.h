#pragma once
// A text as a message quotes it (a refused value, a pasted text): whole when it is short, else its start, an
// ellipsis and its length, so that a message box holding a 300-digit paste still fits the screen. Header
// only, so that every layer can use it without linking this library.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// The most characters a message quotes of a text.
inline constexpr std::size_t QuotedCharacters = 40;

// The number of characters of a UTF-8 text (code points: a Turkish letter is one).
inline std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A text as a message shows it: `head` the text whole, or its first QuotedCharacters characters and "…";
// `length` empty, or " (300 karakter)" / " (300 characters)" when the text was shortened.
struct MessageText {
    std::string head, length;
};
inline MessageText ShortenForMessage(std::string_view text, bool english)
{
    const std::size_t count = CharacterCount(text);
    if (count <= QuotedCharacters) return {std::string(text), {}};
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end)
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == QuotedCharacters) break;
    return {std::string(text.substr(0, end)) + "\xE2\x80\xA6",
            " (" + std::to_string(count) + (english ? " characters)" : " karakter)")};
}

// The text unquoted as ShortenForMessage shows it: 999… (300 characters), the first 40 digits shown.
inline std::string ShownForMessage(std::string_view text, bool english)
{
    const MessageText shown = ShortenForMessage(text, english);
    return shown.head + shown.length;
}

// The text in double quotes as ShortenForMessage shows it: "999…" (300 characters), the first 40 digits shown.
inline std::string QuoteForMessage(std::string_view text, bool english)
{
    const MessageText shown = ShortenForMessage(text, english);
    return "\"" + shown.head + "\"" + shown.length;
}

// The most characters a message shows of a path.
inline constexpr std::size_t ShownPathCharacters = 64;

// A path as a message shows it: whole when it has at most ShownPathCharacters characters, else its start and its
// end with "…" between them, so that both the folder it begins in and the file's name and extension stay in view
// and a message box naming a path of thousands of characters still fits the screen. Cut between characters,
// never inside one.
inline std::string ShortenedInMiddle(std::string_view text, std::size_t characters = ShownPathCharacters)
{
    const std::size_t count = CharacterCount(text);
    if (count <= characters || characters < 3) return std::string(text);
    const std::size_t headCharacters = (characters - 1) / 2;
    const std::size_t tailCharacters = characters - 1 - headCharacters;
    // The byte where character number `n` starts.
    const auto startOf = [&](std::size_t n) {
        std::size_t at = 0;
        for (std::size_t seen = 0; at < text.size(); ++at)
            if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == n) break;
        return at;
    };
    return std::string(text.substr(0, startOf(headCharacters))) + "\xE2\x80\xA6" +
           std::string(text.substr(startOf(count - tailCharacters)));
}

}  // namespace platform::text
