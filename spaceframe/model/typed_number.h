#pragma once
// A number typed into one of Kiv3D's boxes, read as the whole text or refused: the pages, MAIN DATA, the
// member-load editor, the structure library and the toolbar's scale box all read through here, so that "2x",
// "5 m" or "21 000 000" is never taken as its leading number, and every box refuses it in the same words.

#include "spaceframe/model/model_validity.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv3d {

struct ProgramState;

// A typed text read as a number: the value, or why the text gives none ("is not a number", "number too
// large", ...), in both languages, without the field's name or the text.
struct TypedValue {
    double Value = 0;
    std::optional<ValueRefusal> Refusal;
    explicit operator bool() const { return !Refusal; }
};

// How a box takes a text of blanks only.
enum class BlankText {
    Refused,  // no number: a blank is never taken for 0
    Zero,     // 0: the grids of MAIN DATA and the member-load editor, where a cleared box clears its value
};

// The whole text as one number for a field that holds a 32-bit float (platform::text::TypedNumber: blanks
// around it dropped, the first "," a decimal point), "-0" read as 0. Refused: a text that is no number
// ("2x", "21 000 000", "abc"), a number beyond the float range ("1e400"), and one other than 0 below the
// smallest normal float ("1e-50"), which the field would hold as 0 or without its digits.
TypedValue ReadTypedSingle(std::string_view text, BlankText blank = BlankText::Refused);

// What a whole-number field does with a fraction.
enum class Fraction {
    Refused,  // a code, a count or a record number: "2.5" is no joint number
    Rounded,  // a size in whole millimetres or kilograms: to the nearest, a half to the even one
};

// The whole text as a whole number from `lowest` to `highest`, a fraction refused or rounded.
TypedValue ReadTypedWhole(std::string_view text, double lowest, double highest, Fraction fraction,
                           BlankText blank = BlankText::Refused);

// The text as a refusal quotes it: blanks around it dropped, in double quotes ("\"2x\"", "\"\"" for a blank),
// one of more than 40 characters as its first 40, "…" and its length (platform/text/message_quote.h).
std::string QuotedTyped(const ProgramState& s, std::string_view text);

// The message of a refused text: "<field>: "<text>" <why>. The old value is kept.", in the language chosen; a
// blank text "<field>: left empty, a number is needed. The old value is kept.".
std::string TypedRefusalMessage(const ProgramState& s, const std::string& fieldTurkish,
                                const std::string& fieldEnglish, std::string_view text, const ValueRefusal& why);

}  // namespace kiv3d
