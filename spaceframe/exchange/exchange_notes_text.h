// The notes of an S2K import or export as the one message that shows them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kiv3d {

// At most this many notes are shown, in at most this many characters all told, none longer than the last.
constexpr std::size_t kExchangeNotesShown = 20;
constexpr std::size_t kExchangeNotesCharacters = 2400;
constexpr std::size_t kExchangeNoteCharacters = 400;

// The notes one to a line, in the chosen language: the first of them, as many as kExchangeNotesShown and
// kExchangeNotesCharacters allow (the first always), each cut after kExchangeNoteCharacters characters with "…",
// and a last line counting the notes left out ("... and 12 more notes"). The notes quote the file's texts
// shortened already; the bounds keep the message within a screen however many notes a file gives.
std::string ExchangeNotesText(const std::vector<std::string>& notes, bool english);

}  // namespace kiv3d
