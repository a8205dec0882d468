// Reading the typed rows of a data-entry sheet back into record fields: only rows whose text was changed are
// read, and a number that does not fit its field is refused with a message naming the row, the field keeping
// its value. Plain C++, no windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spaceframe/model/fixed_text.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The leading number of a text as a plain number reading takes it: leading blanks skipped, an optional sign,
// digits, a point and an exponent; the first other character (a comma among them) ends it; no number gives 0.
double PlainNumber(std::string_view text);

// How a row's text is read as a number.
enum class NumberReading {
    Typed,  // ParseNumber: a "," counts as the decimal point
    Plain,  // PlainNumber: a "," ends the number
};

class SheetFieldReader {
public:
    SheetFieldReader(ProgramState& s, const std::vector<std::string>& texts, const std::vector<std::string>& shown,
                     const std::vector<std::string>& captions);

    // The row's text (empty for a row the page does not have).
    const std::string& text(int row) const;
    // True when the row's text differs from the text shown.
    bool changed(int row) const;
    // The row's number; 0 for a text without one.
    double number(int row, NumberReading how) const;

    // Each reads a changed row into the field and returns true; an unchanged row leaves the field alone
    // (false); a number outside the field's range is refused with a message (false). A name is read without
    // the blanks around it; one holding a double quote, which no file can keep, is refused with a message.
    bool readName(int row, Name12& field);
    bool readInt16(int row, std::int16_t& field, NumberReading how);
    bool readInt32(int row, std::int32_t& field, NumberReading how);
    bool readByte(int row, std::uint8_t& field, NumberReading how, int highest = 255);
    bool readSingle(int row, float& field, NumberReading how);
    // As readSingle, and a value that `rule` refuses (the model's rule of what is valid) is refused with the
    // rule's words, the field keeping its value.
    bool readSingle(int row, float& field, NumberReading how, const std::function<ValueCheck(double)>& rule);
    // A refusal by the model's rule for the row's value, with the old value kept.
    void refuseByRule(int row, const ValueRefusal& why);

    // A whole number for the field, or a refusal with a message; `value` is the row's number.
    bool fitsWhole(int row, double value, double lowest, double highest, double& rounded);
    // Shows a message through the view host and keeps it.
    void refuse(const std::string& turkish, const std::string& english);

    std::vector<std::string>& messages() { return messages_; }

private:
    ProgramState& s_;
    const std::vector<std::string>& texts_;
    const std::vector<std::string>& shown_;
    const std::vector<std::string>& captions_;
    std::vector<std::string> messages_;
};

}  // namespace kiv3d
