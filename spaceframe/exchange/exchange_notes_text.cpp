#include "spaceframe/exchange/exchange_notes_text.h"

#include "platform/text/message_quote.h"
#include "platform/textfile/encoding.h"

namespace kiv3d {

std::string ExchangeNotesText(const std::vector<std::string>& notes, bool english) {
    std::string text;
    std::size_t shown = 0, characters = 0;
    for (const std::string& note : notes) {
        std::string line = note;
        if (platform::text::CharacterCount(line) > kExchangeNoteCharacters)
            line = std::string(platform::textfile::firstCharacters(line, kExchangeNoteCharacters - 1)) + "\xE2\x80\xA6";
        const std::size_t count = platform::text::CharacterCount(line);
        if (shown == kExchangeNotesShown || (shown > 0 && characters + count > kExchangeNotesCharacters)) break;
        text += (shown ? "\n" : "") + line;
        characters += count;
        ++shown;
    }
    if (shown < notes.size()) {
        const std::string more = std::to_string(notes.size() - shown);
        text += english ? "\n... and " + more + " more notes" : "\n... ve " + more + " not daha";
    }
    return text;
}

}  // namespace kiv3d
