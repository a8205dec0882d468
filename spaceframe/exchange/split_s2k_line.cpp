#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

const std::string& S2kFields::operator[](int i) const {
    static const std::string empty;
    return (i >= 1 && i <= count) ? text[i] : empty;
}

namespace {

class LineSplitter {
public:
    explicit LineSplitter(S2kFields& fields) : fields_(fields) {}

    void Run(std::string_view line) {
        const std::size_t n = line.size();
        std::size_t i = 0;
        while (i < n) {
            const char ch = line[i];
            const char next = (i + 1 < n) ? line[i + 1] : ' ';
            // A minus right after a number begins the next text.
            if (ch == '-' && digits_ && next != ' ' && exponent_ == 0) {
                Store();
                digits_ = false;
                continue;
            }
            digits_ = false;
            // An exponent holds the "E", its sign and two more characters.
            if (exponent_ > 4) {
                Store();
                continue;
            }
            if (ch == 'E' && i + 1 < n && (next == '+' || next == '-')) exponent_ = 1;
            Take(ch);
            ++i;
        }
        Store();
    }

private:
    static bool IsNumeric(char ch) { return ch >= '+' && ch <= '9' && ch != ','; }

    void Take(char ch) {
        if (ch == ',' || ch == ' ') {
            Store();
        } else if (IsNumeric(ch) || exponent_ == 1) {
            if (exponent_ > 0) ++exponent_;
            word_ += ch;
            digits_ = true;
        } else if (ch == '=') {
            if (!word_.empty()) {
                word_ += '=';
                Store();
            } else if (fields_.count >= 2) {
                fields_.text[fields_.count] += '=';
            } else {
                word_.assign(1, '=');
                Store();
            }
            exponent_ = 0;
            word_.clear();
        } else {
            word_ += ch;
        }
    }

    void Store() {
        if (!word_.empty()) {
            if (fields_.count < S2kFields::kCapacity) {
                ++fields_.count;
                fields_.text[fields_.count] = word_;
            } else {
                fields_.overflow = true;
            }
        }
        exponent_ = 0;
        word_.clear();
    }

    S2kFields& fields_;
    std::string word_;
    bool digits_ = false;
    int exponent_ = 0;
};

}  // namespace

bool IsS2kKey(const std::string& text) { return text.size() > 1 && text.back() == '='; }

bool IsS2kKey(const std::string& text, std::string_view name) {
    const std::size_t from = text.find_first_not_of('\t');
    return from != std::string::npos && text.size() == from + name.size() + 1 && text.back() == '=' &&
           text.compare(from, name.size(), name) == 0;
}

int SplitS2kLine(std::string_view line, S2kFields& fields) {
    // Texts past the previous count are empty already.
    for (int i = 1; i <= fields.count; ++i) fields.text[i].clear();
    fields.count = 0;
    fields.overflow = false;
    LineSplitter(fields).Run(line);
    return fields.count;
}

}  // namespace kiv3d
