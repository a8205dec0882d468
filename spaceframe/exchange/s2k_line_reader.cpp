/*
 * Joins the physical lines of a file into logical lines and ties the upper-cased texts the import
 * reads back to the text as written. Next glues a line cut by "\" to the next one, cuts comments
 * at ":", trims blanks and returns the line in capitals, keeping its written form and its joins
 * for messages. S2kFindAsWritten finds the written span whose capitals match an upper text.
 */
#include "spaceframe/exchange/s2k_line_reader.h"

#include <algorithm>

#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

S2kLineReader::S2kLineReader(const std::vector<std::string>& physicalLines)
    : lines_(physicalLines) {}

std::optional<std::string> S2kLineReader::Next() {
    while (next_ < lines_.size()) {
        // pending_ holds the earlier physical lines up to their "\", and whatever follows a "\" on
        // its line is dropped; a join is kept at its place in the joined text, with next_ already
        // past this line.
        std::string text = pending_ + lines_[next_++];
        const std::size_t cut = S2kCommentOrContinuation(text);
        const bool comment = cut != std::string::npos && text[cut] == ':';
        if (cut == 0 && comment) continue;  // a comment line; a continued prefix stays pending
        if (cut != std::string::npos && !comment) {
            pending_ = text.substr(0, cut);
            pendingJoins_.push_back(Join{cut, next_});
            continue;
        }
        cutAtComment_ = comment;
        if (comment) text.resize(cut);
        pending_.clear();
        joins_.clear();
        const std::size_t first = text.find_first_not_of(' ');
        // A blank logical line gives an empty string, not nullopt; nullopt only marks the end of
        // the lines.
        if (first == std::string::npos) {
            pendingJoins_.clear();
            asWritten_.clear();
            return std::string();
        }
        const std::size_t last = text.find_last_not_of(' ');
        asWritten_ = text.substr(first, last - first + 1);
        // Joins move with the trimmed blanks, and one at the trimmed text's start or past its end
        // is dropped. Example: "  X=1\" then "Y=2" joins at 5, trimmed by 2, so the join stands at
        // 3 of "X=1Y=2".
        for (const Join& join : pendingJoins_)
            if (join.at > first && join.at <= last) joins_.push_back(Join{join.at - first, join.line});
        pendingJoins_.clear();
        return S2kUpperCase(asWritten_);
    }
    // A "\" on the last line leaves pending text, which is dropped here.
    pending_.clear();
    pendingJoins_.clear();
    return std::nullopt;
}

// Returns the place of the first ":" or "\" outside quoted texts, npos when neither stands.
std::size_t S2kCommentOrContinuation(std::string_view text) {
    if (text.find(':') == std::string_view::npos && text.find('\\') == std::string_view::npos)
        return std::string_view::npos;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == ':' || c == '\\') return k;
        // Each quote mark begins with one of these bytes.
        const auto lead = static_cast<unsigned char>(c);
        if (lead != '"' && lead != '\'' && lead != 0xE2 && lead != 0xC2) continue;
        const char before = k == 0 ? ' ' : text[k - 1];
        // A quote mark opens a quoted text only at the line's start or after a blank, tab, comma
        // or "="; a nonzero length is jumped over, so a ":" or "\" inside a quoted name cuts
        // nothing.
        if (before == ' ' || before == '\t' || before == ',' || before == '=')
            if (const std::size_t quoted = S2kQuotedTextBytes(text, k)) k += quoted - 1;
    }
    return std::string_view::npos;
}

// Only ASCII letters and the listed two-byte letters change; the dotless letter becomes one byte,
// so the result may be shorter than the text.
std::string S2kUpperCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            // ç ö ü (C3 A7, C3 B6, C3 BC) -> Ç Ö Ü (C3 87, C3 96, C3 9C)
            if (c == 0xC3 && (d == 0xA7 || d == 0xB6 || d == 0xBC)) {
                out += text[i];
                out += static_cast<char>(d - 0x20);
                ++i;
                continue;
            }
            // ğ (C4 9F) -> Ğ (C4 9E); ı (C4 B1) -> I; ş (C5 9F) -> Ş (C5 9E)
            if (c == 0xC4 && d == 0x9F) { out += "\xC4\x9E"; ++i; continue; }
            if (c == 0xC4 && d == 0xB1) { out += 'I'; ++i; continue; }
            if (c == 0xC5 && d == 0x9F) { out += "\xC5\x9E"; ++i; continue; }
        }
        out += text[i];
    }
    return out;
}

std::string S2kTurkishCapitals(const std::string& text) {
    std::string dotted;
    dotted.reserve(text.size() + 4);
    // Each "i" becomes the dotted capital first, so "kiris" gives "KİRİS"; S2kNameKey then gives
    // "KIRIS", the same key as capitals typed plainly.
    for (const char c : text) {
        if (c == 'i') dotted += "\xC4\xB0";  // İ
        else dotted += c;
    }
    return S2kUpperCase(dotted);
}

std::string S2kNameKey(std::string_view upper) {
    std::string key;
    key.reserve(upper.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (upper[i] == '\xC4' && i + 1 < upper.size() && upper[i + 1] == '\xB0') {  // İ
            key += 'I';
            ++i;
            continue;
        }
        key += upper[i];
    }
    return key;
}

namespace {

// Bytes of the UTF-8 character that begins with `lead` (1 for a stray continuation byte).
std::size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// When the text is not found, the upper text itself is returned.
std::string S2kTextAsWritten(const std::string& written, const std::string& upper, std::size_t from) {
    const auto [start, end] = S2kFindAsWritten(written, upper, from);
    return start == std::string::npos ? upper : written.substr(start, end - start);
}

std::pair<std::size_t, std::size_t> S2kFindAsWritten(const std::string& written, const std::string& upper,
                                                     std::size_t from) {
    constexpr auto none = std::pair{std::string::npos, std::string::npos};
    if (upper.empty()) return none;
    // Starts are tried one character at a time from `from`; since a capital may take other bytes
    // than its letter, matched counts bytes of `upper` and end counts bytes of `written`.
    for (std::size_t start = from; start < written.size();
         start += CharacterBytes(static_cast<unsigned char>(written[start]))) {
        // Character by character, each in capitals, as long as the capitals go on as `upper` does.
        std::size_t end = start, matched = 0;
        while (end < written.size() && matched < upper.size()) {
            const auto c = static_cast<unsigned char>(written[end]);
            if (c < 0x80) {
                const char capital = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
                if (upper[matched] != capital) break;
                ++matched;
                ++end;
                continue;
            }
            const std::size_t bytes = std::min(CharacterBytes(c), written.size() - end);
            const std::string capitals = S2kUpperCase(written.substr(end, bytes));
            if (upper.compare(matched, capitals.size(), capitals) != 0) break;
            matched += capitals.size();
            end += bytes;
        }
        if (matched == upper.size()) return {start, end};
    }
    return none;
}

std::pair<std::size_t, std::size_t> S2kFindKeyAsWritten(const std::string& written, const std::string& key,
                                                        std::size_t from) {
    // A match counts only at the start or after a blank, comma or tab, so "J=" is not found inside
    // "XJ=".
    for (auto found = S2kFindAsWritten(written, key, from); found.first != std::string::npos;
         found = S2kFindAsWritten(written, key, found.first + 1)) {
        const char before = found.first == 0 ? ' ' : written[found.first - 1];
        if (before == ' ' || before == ',' || before == '\t') return found;
    }
    return {std::string::npos, std::string::npos};
}

}  // namespace kiv3d
