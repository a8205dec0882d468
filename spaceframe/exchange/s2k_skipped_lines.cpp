/*
 * Collects runs of passed-over lines and turns each run into one note in both languages. Start
 * opens a run and forgets the lines of the one before; Add records the first and last line passed
 * over; End closes the run and gives a note only when some line was added. A first_ of 0 means no
 * line, so line numbers count from 1.
 */
#include "spaceframe/exchange/s2k_skipped_lines.h"

#include <utility>

#include "platform/text/message_quote.h"
#include "spaceframe/exchange/s2k_blocks.h"

namespace kiv3d {

void S2kSkippedLines::Start(S2kSkipReason reason, std::size_t head, std::string quoted) {
    running_ = true;
    reason_ = reason;
    head_ = head;
    quoted_ = std::move(quoted);
    first_ = last_ = 0;
}

bool S2kSkippedLines::End(S2kSkipNote& note) {
    // End closes even a run that added nothing, so a second End in a row returns false.
    const bool any = running_ && first_ != 0;
    running_ = false;
    if (!any) return false;
    const bool one = first_ == last_;
    const std::string first = std::to_string(first_), last = std::to_string(last_);
    // "satir 13" / "satir 13-15"; "line 13" / "lines 13 to 15", and the verbs that go with them
    const std::string turkishLines = "satir " + (one ? first : first + "-" + last);
    const std::string lines = one ? "line " + first : "lines " + first + " to " + last;
    const std::string is = one ? " is" : " are";
    // The keyword line or field as a message quotes a text of the file: a long one shortened, with its length.
    const std::string quotedTurkish = "\"" + platform::text::ShownForMessage(quoted_, false) + "\"";
    const std::string quoted = "\"" + platform::text::ShownForMessage(quoted_, true) + "\"";
    std::string turkish, english;
    switch (reason_) {
    case S2kSkipReason::UnknownTable:
        // "TABLE:" (the ":" begins a comment) opens a table of the style of newer files.
        if (IsS2kNewerStyleTable(quoted_ + ":")) {
            turkish = "yeni dosyalarin tablo bicimi (\"TABLE:\" satirlari) okunmaz: " + turkishLines + " atlandi.";
            english = "the table style of newer files (\"TABLE:\" lines) is not read: " + lines + is + " passed over.";
            break;
        }
        turkish = quotedTurkish + " tablosu bilinmiyor: " + turkishLines + " atlandi.";
        english = "table " + quoted + " is not known: " + lines + is + " passed over.";
        break;
    case S2kSkipReason::UnreadTable:
        turkish = "Kiv3D " + quotedTurkish + " tablosunu okumaz: " + turkishLines + " atlandi.";
        english = "Kiv3D does not read table " + quoted + ": " + lines + is + " passed over.";
        break;
    case S2kSkipReason::NoTable:
        turkish = turkishLines + " hicbir tabloda degil: atlandi.";
        english = lines + (one ? " stands" : " stand") + " in no table and" + is + " passed over.";
        break;
    case S2kSkipReason::UnreadLoadType:
        turkish = "yuk tipi " + quotedTurkish + " okunmaz: " + turkishLines + " atlandi.";
        english = "load type " + quoted + " is not read: " + lines + is + " passed over.";
        break;
    case S2kSkipReason::LineNotRead:
        turkish = quotedTurkish + " tablosunun " + turkishLines + " okunan bir alan vermiyor: atlandi.";
        english = lines + " of table " + quoted + (one ? " gives" : " give") + " nothing the import reads and" +
                  is + " passed over.";
        break;
    }
    if (head_ != 0) {
        const std::string head = std::to_string(head_);
        turkish = "satir " + head + ": " + turkish;
        english = "line " + head + ": " + english;
    }
    note = {turkish, english};
    return true;
}

}  // namespace kiv3d
