#include "spaceframe/ui/sheet_field_reader.h"

#include <cmath>
#include <limits>

#include "platform/text/fixed_text.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

const std::string kNoText;

// The row's label as a message names it: its words, without the blanks that line up the units on the page.
std::string labelWords(const std::vector<std::string>& captions, int row)
{
    if (row < 0 || row >= static_cast<int>(captions.size())) return "";
    return platform::text::LabelWords(captions[static_cast<std::size_t>(row)]);
}

}  // namespace

SheetFieldReader::SheetFieldReader(ProgramState& s, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& shown, const std::vector<std::string>& captions)
    : s_(s), texts_(texts), shown_(shown), captions_(captions)
{
}

const std::string& SheetFieldReader::text(int row) const
{
    if (row < 0 || row >= static_cast<int>(texts_.size())) return kNoText;
    return texts_[static_cast<std::size_t>(row)];
}

bool SheetFieldReader::changed(int row) const
{
    if (row < 0 || row >= static_cast<int>(texts_.size())) return false;
    if (row >= static_cast<int>(shown_.size())) return true;
    return texts_[static_cast<std::size_t>(row)] != shown_[static_cast<std::size_t>(row)];
}

TypedValue SheetFieldReader::number(int row) const { return ReadTypedSingle(text(row)); }

bool SheetFieldReader::readName(int row, Name12& field)
{
    if (!changed(row)) return false;
    // The boxes show names padded with blanks; a name typed after them must not keep them, or it is cut to
    // its first characters and a blank first character leaves a member without section.
    const std::string typed = platform::text::TrimRight(platform::text::TrimLeft(text(row)));
    // The files keep names in double quotes: a name holding one would be saved as another name.
    if (typed.find('"') != std::string::npos) {
        const std::string caption = labelWords(captions_, row);
        refuse(caption + ": \"" + typed + "\": ad cift tirnak (\") tasiyamaz, dosya bunu tutamaz. Eski ad korundu.",
               caption + ": \"" + typed + "\": a name cannot hold a double quote (\"), which the file cannot hold. "
                         "The old name is kept.");
        return false;
    }
    field = typed;
    return true;
}

void SheetFieldReader::refuse(const std::string& turkish, const std::string& english)
{
    const std::string message = PickLanguageText(s_, turkish, english);
    messages_.push_back(message);
    s_.Host().ShowMessage(message);
}

void SheetFieldReader::refuseText(int row, const ValueRefusal& why)
{
    const std::string caption = labelWords(captions_, row);
    const std::string message = TypedRefusalMessage(s_, caption, caption, text(row), why);
    messages_.push_back(message);
    s_.Host().ShowMessage(message);
}

bool SheetFieldReader::readWhole(int row, double lowest, double highest, Fraction fraction, double& value)
{
    const TypedValue typed = ReadTypedWhole(text(row), lowest, highest, fraction);
    if (!typed) {
        refuseText(row, *typed.Refusal);
        return false;
    }
    value = typed.Value;
    return true;
}

bool SheetFieldReader::readInt16(int row, std::int16_t& field, Fraction fraction)
{
    if (!changed(row)) return false;
    double value = 0;
    if (!readWhole(row, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), fraction,
                   value))
        return false;
    field = static_cast<std::int16_t>(value);
    return true;
}

bool SheetFieldReader::readByte(int row, std::uint8_t& field, Fraction fraction, int highest)
{
    if (!changed(row)) return false;
    double value = 0;
    if (!readWhole(row, 0, highest, fraction, value)) return false;
    field = static_cast<std::uint8_t>(value);
    return true;
}

bool SheetFieldReader::readSingle(int row, float& field)
{
    if (!changed(row)) return false;
    const TypedValue typed = number(row);
    if (!typed) {
        refuseText(row, *typed.Refusal);
        return false;
    }
    field = static_cast<float>(typed.Value);
    return true;
}

void SheetFieldReader::refuseByRule(int row, const ValueRefusal& why)
{
    const std::string caption = labelWords(captions_, row);
    refuse(caption + ": " + why.Turkish + ". Eski deger korundu.", caption + ": " + why.English + ". The old value is kept.");
}

bool SheetFieldReader::readSingle(int row, float& field, const std::function<ValueCheck(double)>& rule)
{
    if (!changed(row)) return false;
    const TypedValue typed = number(row);
    if (!typed) {
        refuseText(row, *typed.Refusal);
        return false;
    }
    // A value just beyond a limit is beyond it, though the field would hold it as the limit itself.
    const auto stored = static_cast<float>(typed.Value);
    for (const double value : {typed.Value, static_cast<double>(stored)}) {
        if (const auto why = rule(value)) {
            refuseByRule(row, *why);
            return false;
        }
    }
    field = stored;
    return true;
}

}  // namespace kiv3d
