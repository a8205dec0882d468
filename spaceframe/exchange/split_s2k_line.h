// Splitting of one logical ".S2K" data line into its texts, and which of them are keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kiv3d {

// Texts of one data line, numbered from 1 (text[0] stays empty).
struct S2kFields {
    static constexpr int kCapacity = 500;
    std::array<std::string, kCapacity + 1> text;
    // Texts that stood in quote marks on the line ("BEAM", “BEAM”): the marks are taken off, and such a text
    // is never a key.
    std::array<bool, kCapacity + 1> quoted{};
    // Texts before which the line leaves a place empty: two commas with nothing but blanks between them
    // ("T=0.3,,0.15" before 0.15), or a comma right after a key ("T=,0.3" before 0.3). Read in order, the
    // values after such a place would each move up one place.
    std::array<bool, kCapacity + 1> emptyBefore{};
    int count = 0;
    // Set when the line held more texts than the list can take; those are not stored.
    bool overflow = false;

    // Text number i (1-based), or an empty text outside 1..count.
    const std::string& operator[](int i) const;
};

// Fills `fields` from a logical line and returns the number of texts (0..500).
// Blanks and commas separate texts, a key keeps its "=" ("X=", "ADD="), and a
// minus directly after a number starts a new text ("3-5" gives "3", "-5"). An
// exponent holds all its digits ("2.100000E+007"), and a sign after them starts
// a new text ("1.5E-03-2.0E-03" gives two). A text that opens with a quote mark
// (straight or curly, double or single) runs to its closing mark, blanks and
// commas inside it, and is stored without the marks; an opening mark with no
// closing one on the line is an ordinary character.
int SplitS2kLine(std::string_view line, S2kFields& fields);

// The bytes of a quoted text that opens at byte `at` of a line, its marks included ("\"A:B\"" at the quote):
// from an opening mark (straight or curly, double or single, or a guillemet) to the first closing mark of its
// kind on the line; 0 when no mark opens there or none closes it.
std::size_t S2kQuotedTextBytes(std::string_view line, std::size_t at);

// The bytes of the quote mark that may open a quoted text at byte `at` of a text; 0 when none stands there.
std::size_t S2kOpeningMarkBytes(std::string_view text, std::size_t at);

// A text of a split line that is a key ("ELEM=", "JOFF="): it ends in "=".
bool IsS2kKey(const std::string& text);

}  // namespace kiv3d
