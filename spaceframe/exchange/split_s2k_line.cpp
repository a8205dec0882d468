#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

const std::string& S2kFields::operator[](int i) const {
    static const std::string empty;
    return (i >= 1 && i <= count) ? text[i] : empty;
}

namespace {

// The states of an exponent being read: its "E" next, its sign next, its first digit next, its digits.
constexpr int kNoExponent = 0, kExponentMark = 1, kExponentSign = 2, kExponentStart = 3, kExponentDigits = 4;

// Quote marks, as UTF-8.
constexpr std::string_view kDoubleMarks[] = {"\"", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E"};  // " “ ” „
constexpr std::string_view kSingleMarks[] = {"'", "\xE2\x80\x98", "\xE2\x80\x99"};                   // ' ‘ ’
constexpr std::string_view kGuillemetOpen = "\xC2\xAB", kGuillemetClose = "\xC2\xBB";         // « »

// The mark of `marks` that the line holds at `at`; empty when none.
template <std::size_t N>
std::string_view MarkAt(std::string_view line, std::size_t at, const std::string_view (&marks)[N]) {
    for (const std::string_view mark : marks)
        if (line.substr(at, mark.size()) == mark) return mark;
    return {};
}

// A quoted text on a line: the bytes of its opening mark, of its content and of its closing mark.
struct QuotedSpan {
    std::size_t open = 0, content = 0, close = 0;
};

// The mark that may open a quoted text at `at`; empty when none stands there.
std::string_view OpeningMark(std::string_view line, std::size_t at) {
    if (const std::string_view mark = MarkAt(line, at, kDoubleMarks); !mark.empty()) return mark;
    if (const std::string_view mark = MarkAt(line, at, kSingleMarks); !mark.empty()) return mark;
    return line.substr(at, kGuillemetOpen.size()) == kGuillemetOpen ? kGuillemetOpen : std::string_view();
}

// The quoted text that opens at `at`: all 0 when no mark opens there or none of its kind closes it on the line.
QuotedSpan QuotedAt(std::string_view line, std::size_t at) {
    const std::string_view open = OpeningMark(line, at);
    if (open.empty()) return {};
    const bool guillemet = open == kGuillemetOpen;
    const bool single = !guillemet && !MarkAt(line, at, kSingleMarks).empty();
    for (std::size_t k = at + open.size(); k < line.size(); ++k) {
        const std::string_view close = guillemet ? (line.substr(k, kGuillemetClose.size()) == kGuillemetClose
                                                        ? kGuillemetClose
                                                        : std::string_view())
                                       : single ? MarkAt(line, k, kSingleMarks)
                                                : MarkAt(line, k, kDoubleMarks);
        if (!close.empty()) return {open.size(), k - at - open.size(), close.size()};
    }
    return {};
}

class LineSplitter {
public:
    explicit LineSplitter(S2kFields& fields) : fields_(fields) {}

    void Run(std::string_view line) {
        const std::size_t n = line.size();
        std::size_t i = 0;
        while (i < n) {
            const char ch = line[i];
            const char next = (i + 1 < n) ? line[i + 1] : ' ';
            // A text that opens with a quote mark runs to its closing mark (each mark begins with one of these
            // bytes).
            const auto lead = static_cast<unsigned char>(ch);
            if ((lead == '"' || lead == '\'' || lead == 0xE2 || lead == 0xC2) && word_.empty() &&
                exponent_ == kNoExponent) {
                if (const std::size_t taken = TakeQuoted(line, i)) {
                    i += taken;
                    continue;
                }
            }
            // A minus right after a number begins the next text, as does a sign after an exponent's digits.
            if (ch == '-' && digits_ && next != ' ' && exponent_ == kNoExponent) {
                Store();
                digits_ = false;
                continue;
            }
            if ((ch == '-' || ch == '+') && next != ' ' && exponent_ == kExponentDigits) {
                Store();
                digits_ = false;
                continue;
            }
            // An exponent ends at the first character after its sign that is no digit.
            if (exponent_ >= kExponentStart && !(ch >= '0' && ch <= '9')) exponent_ = kNoExponent;
            digits_ = false;
            if (ch == 'E' && i + 1 < n && (next == '+' || next == '-') && exponent_ == kNoExponent)
                exponent_ = kExponentMark;
            Take(ch);
            ++i;
        }
        Store();
    }

private:
    static bool IsNumeric(char ch) { return ch >= '+' && ch <= '9' && ch != ','; }

    // A quoted text at `at`: stores it without its marks and returns the bytes it takes, marks included; 0 when
    // no quote opens there or none closes it on the line.
    std::size_t TakeQuoted(std::string_view line, std::size_t at) {
        const QuotedSpan span = QuotedAt(line, at);
        if (span.open == 0) return 0;
        word_.assign(line.substr(at + span.open, span.content));
        StoreQuoted();
        return span.open + span.content + span.close;
    }

    void Take(char ch) {
        if (ch == ',' || ch == ' ') {
            Store();
            if (ch == ',') CountComma();
        } else if (IsNumeric(ch) || exponent_ == kExponentMark) {
            if (exponent_ != kNoExponent && exponent_ < kExponentDigits) ++exponent_;
            word_ += ch;
            digits_ = true;
        } else if (ch == '=') {
            if (!word_.empty()) {
                word_ += '=';
                Store();
            } else if (fields_.count >= 2 && !fields_.quoted[fields_.count]) {
                fields_.text[fields_.count] += '=';
            } else {
                word_.assign(1, '=');
                Store();
            }
            exponent_ = kNoExponent;
            word_.clear();
        } else {
            word_ += ch;
        }
    }

    void Store() {
        if (!word_.empty()) Add(false);
        exponent_ = kNoExponent;
        word_.clear();
    }

    // A quoted text is stored even when it is empty (NAME=""), so that it stands for the value given.
    void StoreQuoted() {
        Add(true);
        exponent_ = kNoExponent;
        word_.clear();
    }

    void Add(bool quoted) {
        if (fields_.count < S2kFields::kCapacity) {
            ++fields_.count;
            fields_.text[fields_.count] = word_;
            fields_.quoted[fields_.count] = quoted;
            if (commas_ != 0) fields_.emptyBefore[fields_.count] = commas_ > (afterKey_ ? 0 : 1);
        } else {
            fields_.overflow = true;
        }
        commas_ = 0;
    }

    // A comma: the first after a text notes whether that text is a key, after which one comma leaves a place
    // empty ("T=,0.3"); after a value it takes two ("T=0.3,,0.15").
    void CountComma() {
        if (commas_++ == 0)
            afterKey_ = fields_.count > 0 && !fields_.quoted[fields_.count] && IsS2kKey(fields_.text[fields_.count]);
    }

    S2kFields& fields_;
    std::string word_;
    bool digits_ = false;
    int exponent_ = kNoExponent;
    // Commas since the last text stored, and whether that text is a key: the empty places of the line.
    int commas_ = 0;
    bool afterKey_ = false;
};

}  // namespace

bool IsS2kKey(const std::string& text) { return text.size() > 1 && text.back() == '='; }

std::size_t S2kOpeningMarkBytes(std::string_view text, std::size_t at) { return OpeningMark(text, at).size(); }

std::size_t S2kQuotedTextBytes(std::string_view line, std::size_t at) {
    const QuotedSpan span = QuotedAt(line, at);
    return span.open + span.content + span.close;
}

int SplitS2kLine(std::string_view line, S2kFields& fields) {
    // Texts past the previous count are empty already.
    for (int i = 1; i <= fields.count; ++i) {
        fields.text[i].clear();
        fields.quoted[i] = false;
        fields.emptyBefore[i] = false;
    }
    fields.count = 0;
    fields.overflow = false;
    LineSplitter(fields).Run(line);
    return fields.count;
}

}  // namespace kiv3d
