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
        std::string_view open = MarkAt(line, at, kDoubleMarks);
        bool single = false, guillemet = false;
        if (open.empty()) {
            open = MarkAt(line, at, kSingleMarks);
            single = !open.empty();
        }
        if (open.empty() && line.substr(at, kGuillemetOpen.size()) == kGuillemetOpen) {
            open = kGuillemetOpen;
            guillemet = true;
        }
        if (open.empty()) return 0;
        for (std::size_t k = at + open.size(); k < line.size(); ++k) {
            const std::string_view close = guillemet ? (line.substr(k, kGuillemetClose.size()) == kGuillemetClose
                                                            ? kGuillemetClose
                                                            : std::string_view())
                                           : single ? MarkAt(line, k, kSingleMarks)
                                                    : MarkAt(line, k, kDoubleMarks);
            if (close.empty()) continue;
            word_.assign(line.substr(at + open.size(), k - at - open.size()));
            StoreQuoted();
            return k + close.size() - at;
        }
        return 0;
    }

    void Take(char ch) {
        if (ch == ',' || ch == ' ') {
            Store();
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
        } else {
            fields_.overflow = true;
        }
    }

    S2kFields& fields_;
    std::string word_;
    bool digits_ = false;
    int exponent_ = kNoExponent;
};

}  // namespace

bool IsS2kKey(const std::string& text) { return text.size() > 1 && text.back() == '='; }

int SplitS2kLine(std::string_view line, S2kFields& fields) {
    // Texts past the previous count are empty already.
    for (int i = 1; i <= fields.count; ++i) {
        fields.text[i].clear();
        fields.quoted[i] = false;
    }
    fields.count = 0;
    fields.overflow = false;
    LineSplitter(fields).Run(line);
    return fields.count;
}

}  // namespace kiv3d
