// Reading the typed rows of a data-entry sheet back into record fields: only rows whose text was changed are
// read, each as the whole text (ReadTypedSingle, ReadTypedWhole); a text that is no number, or a number that
// does not fit its field, is refused with a message naming the row and quoting the text, the field keeping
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
#include "spaceframe/model/typed_number.h"

namespace kiv3d {

class SheetFieldReader {
public:
    SheetFieldReader(ProgramState& s, const std::vector<std::string>& texts, const std::vector<std::string>& shown,
                     const std::vector<std::string>& captions);

    // The row's text (empty for a row the page does not have).
    const std::string& text(int row) const;
    // True when the row's text differs from the text shown.
    bool changed(int row) const;
    // The row's text as a number for a single-precision field, or why it is none.
    TypedValue number(int row) const;

    // Each reads a changed row into the field and returns true; an unchanged row leaves the field alone
    // (false); a text that is no number, or a number outside the field's range, is refused with a message
    // (false). A name is read without the blanks around it; one holding a double quote, which no file can
    // keep, is refused with a message.
    bool readName(int row, Name12& field);
    bool readInt16(int row, std::int16_t& field, Fraction fraction);
    bool readByte(int row, std::uint8_t& field, Fraction fraction, int highest = 255);
    bool readSingle(int row, float& field);
    // As readSingle, and a value that `rule` refuses (the model's rule of what is valid), as typed or as the
    // field holds it, is refused with the rule's words, the field keeping its value.
    bool readSingle(int row, float& field, const std::function<ValueCheck(double)>& rule);
    // A whole number from `lowest` to `highest` typed in the row, or a refusal with a message (false).
    bool readWhole(int row, double lowest, double highest, Fraction fraction, double& value);
    // A refusal by the model's rule for the row's value, with the old value kept.
    void refuseByRule(int row, const ValueRefusal& why);
    // A refusal of the row's text: "<caption>: "<text>" <why>. The old value is kept."
    void refuseText(int row, const ValueRefusal& why);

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
