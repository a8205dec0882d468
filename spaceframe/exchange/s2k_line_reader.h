// Physical ".S2K" lines to logical lines: comments after ":" are cut, a "\"
// continues the line on the next one, blanks are trimmed and the text is
// upper-cased. A quoted text that closes on its line holds ":" and "\" as
// characters of its own (NAME="A:B").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv3d {

class S2kLineReader {
public:
    explicit S2kLineReader(const std::vector<std::string>& physicalLines);

    // The next logical line, or nothing when the lines are exhausted (a
    // pending continued line is then dropped).
    std::optional<std::string> Next();

    // 1-based number of the physical line that ended the last logical line.
    std::size_t LineNumber() const { return next_; }

    // The last logical line as the file writes it: the same text before it was upper-cased.
    const std::string& LineAsWritten() const { return asWritten_; }

    // Where the last logical line joins a physical line continued by "\" to the next one: the byte of
    // LineAsWritten where the next line's text begins, and the physical line (from 1) of the "\".
    struct Join {
        std::size_t at;
        std::size_t line;
    };
    const std::vector<Join>& Joins() const { return joins_; }

    // Whether the last logical line was cut at a ":" that begins a comment.
    bool CutAtComment() const { return cutAtComment_; }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    std::string pending_;
    std::string asWritten_;
    std::vector<Join> joins_;
    std::vector<Join> pendingJoins_;
    bool cutAtComment_ = false;
};

// Where a comment (":") or a continuation ("\") begins in a physical line's text: the first of them that stands
// outside a quoted text closing on the line (S2kQuotedTextBytes, opened at the text's start or after a blank, a
// tab, a comma or "="); npos when none does.
std::size_t S2kCommentOrContinuation(std::string_view text);

// Upper case of a UTF-8 text: ASCII letters and the Turkish lower-case letters.
std::string S2kUpperCase(const std::string& text);

// The Turkish capitals of a UTF-8 text as a Turkish reader writes them: "i" as "İ", "ı" as "I", and the other
// letters as S2kUpperCase gives them ("kiriş" as "KİRİŞ").
std::string S2kTurkishCapitals(const std::string& text);

// What names are matched by (a section line's NAME= and a frame line's SEC=, a material's NAME= and a section's
// MAT=): the upper-cased name with "İ" as "I". Upper-casing takes "i" and "ı" to "I" (the rule files rely on),
// so that "kiriş" is "KIRIŞ" while a file may write the same name "KİRİŞ"; matched so, i/İ and ı/I are one letter
// either way. The names stored stay as they are read.
std::string S2kNameKey(std::string_view upper);

// The part of `written` (a line as the file writes it) that upper-cases to `upper` (a text of the upper-cased
// line), the first such part from byte `from` on: "kiris" for "KIRIS" in "NAME=kiris", "1e400" for "1E400". The
// upper-cased text itself when the line holds no such part.
std::string S2kTextAsWritten(const std::string& written, const std::string& upper, std::size_t from = 0);

// Where that part lies: its first byte and the byte after it; npos for both when the line holds no such part.
std::pair<std::size_t, std::size_t> S2kFindAsWritten(const std::string& written, const std::string& upper,
                                                     std::size_t from = 0);

// The same for a key ("SEC="), where it stands as a text of its own: at the line's start or after a blank, a
// comma or a tab, not inside another key that ends in its letters ("XSEC=").
// The first such key from byte `from` on.
std::pair<std::size_t, std::size_t> S2kFindKeyAsWritten(const std::string& written, const std::string& key,
                                                        std::size_t from = 0);

}  // namespace kiv3d
