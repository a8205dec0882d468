#pragma once
// Fixed-width texts, as the model records of both programs keep names: a shorter text is padded with blanks
// on the right, a longer one is cut to its first N characters. Characters are counted in UTF-8 code points,
// so a Turkish letter is one character.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// The text cut or padded with blanks to exactly `width` characters (none for a width below 1).
std::string FitText(std::string_view text, int width);

// The text without its trailing blanks.
std::string TrimRight(std::string_view text);

// The text without its leading blanks.
std::string TrimLeft(std::string_view text);

// The words of a label, as a message names the box beside it: without the blanks at either end, each run of blanks
// inside made one ("A alan              cm²" as "A alan cm²"; the pages pad their labels to line up the units).
std::string LabelWords(std::string_view label);

template <std::size_t N>
class FixedText {
public:
    FixedText() : text_(N, ' ') {}
    FixedText(std::string_view text) { assign(text); }
    FixedText(const std::string& text) { assign(text); }
    FixedText(const char* text) { assign(text); }

    FixedText& operator=(std::string_view text) { return assign(text); }
    FixedText& operator=(const std::string& text) { return assign(text); }
    FixedText& operator=(const char* text) { return assign(text); }

    // All N characters, trailing blanks included.
    const std::string& padded() const { return text_; }
    // The text without its trailing blanks, as it is compared and printed.
    std::string trimmed() const { return TrimRight(text_); }
    bool isBlank() const { return text_.find_first_not_of(' ') == std::string::npos; }
    // The first character's code (the first byte of its UTF-8 form); 0 for an empty text.
    unsigned char firstCode() const { return text_.empty() ? 0 : static_cast<unsigned char>(text_[0]); }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    FixedText& assign(std::string_view text)
    {
        text_ = FitText(text, static_cast<int>(N));
        return *this;
    }

    std::string text_;
};

// The 12-character names of both programs' tables (members, profiles, group profiles, load cases).
inline constexpr int NameLength = 12;
using Name12 = FixedText<NameLength>;

}  // namespace platform::text
