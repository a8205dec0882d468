#include "spaceframe/ui/sheet_field_reader.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/text/fixed_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

const std::string kNoText;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string trimmedCaption(const std::vector<std::string>& captions, int row)
{
    if (row < 0 || row >= static_cast<int>(captions.size())) return "";
    return platform::text::TrimRight(captions[static_cast<std::size_t>(row)]);
}

}  // namespace

double PlainNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return 0;
    const bool startsNumber = isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]));
    if (!startsNumber) return 0;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc()) return 0;
    return negative ? -value : value;
}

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

double SheetFieldReader::number(int row, NumberReading how) const
{
    return how == NumberReading::Typed ? ParseNumber(text(row)) : PlainNumber(text(row));
}

bool SheetFieldReader::readName(int row, Name12& field)
{
    if (!changed(row)) return false;
    // The boxes show names padded with blanks; a name typed after them must not keep them, or it is cut to
    // its first characters and a blank first character leaves a member without section.
    const std::string typed = platform::text::TrimRight(platform::text::TrimLeft(text(row)));
    // The files keep names in double quotes: a name holding one would be saved as another name.
    if (typed.find('"') != std::string::npos) {
        const std::string caption = trimmedCaption(captions_, row);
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

bool SheetFieldReader::fitsWhole(int row, double value, double lowest, double highest, double& rounded)
{
    rounded = std::nearbyint(value);  // halves to the even neighbour
    if (std::isfinite(value) && rounded >= lowest && rounded <= highest) return true;
    const std::string caption = trimmedCaption(captions_, row);
    const std::string range = NumberText(static_cast<std::int64_t>(lowest)) + " .. " +
                              NumberText(static_cast<std::int64_t>(highest));
    refuse(caption + ": \"" + platform::text::TrimRight(text(row)) + "\" bu alana sigmaz (" + range +
               "). Eski deger korundu.",
           caption + ": \"" + platform::text::TrimRight(text(row)) + "\" does not fit this field (" + range +
               "). The old value is kept.");
    return false;
}

bool SheetFieldReader::readInt16(int row, std::int16_t& field, NumberReading how)
{
    if (!changed(row)) return false;
    double rounded = 0;
    if (!fitsWhole(row, number(row, how), std::numeric_limits<std::int16_t>::min(),
                   std::numeric_limits<std::int16_t>::max(), rounded))
        return false;
    field = static_cast<std::int16_t>(rounded);
    return true;
}

bool SheetFieldReader::readInt32(int row, std::int32_t& field, NumberReading how)
{
    if (!changed(row)) return false;
    double rounded = 0;
    if (!fitsWhole(row, number(row, how), std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), rounded))
        return false;
    field = static_cast<std::int32_t>(rounded);
    return true;
}

bool SheetFieldReader::readByte(int row, std::uint8_t& field, NumberReading how, int highest)
{
    if (!changed(row)) return false;
    double rounded = 0;
    if (!fitsWhole(row, number(row, how), 0, highest, rounded)) return false;
    field = static_cast<std::uint8_t>(rounded);
    return true;
}

namespace {

// "inf", "-Infinity", "NaN" and the like: texts a number reader takes for a value no field holds. Read from
// their start as numbers they would give 0, so they are refused rather than stored as 0.
bool spellsNoFiniteNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    if (text[at] == '+' || text[at] == '-') ++at;
    auto startsWith = [&](std::string_view word) {
        if (text.size() - at < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
        return true;
    };
    return startsWith("inf") || startsWith("nan");
}

}  // namespace

bool SheetFieldReader::readSingle(int row, float& field, NumberReading how)
{
    if (!changed(row)) return false;
    const double value = number(row, how);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max() || spellsNoFiniteNumber(text(row))) {
        const std::string caption = trimmedCaption(captions_, row);
        refuse(caption + ": \"" + platform::text::TrimRight(text(row)) + "\" bu alana sigmaz. Eski deger korundu.",
               caption + ": \"" + platform::text::TrimRight(text(row)) +
                   "\" does not fit this field. The old value is kept.");
        return false;
    }
    field = static_cast<float>(value);
    return true;
}

void SheetFieldReader::refuseByRule(int row, const ValueRefusal& why)
{
    const std::string caption = trimmedCaption(captions_, row);
    refuse(caption + ": " + why.Turkish + ". Eski deger korundu.", caption + ": " + why.English + ". The old value is kept.");
}

bool SheetFieldReader::readSingle(int row, float& field, NumberReading how,
                                  const std::function<ValueCheck(double)>& rule)
{
    float value = field;
    if (!readSingle(row, value, how)) return false;
    if (const auto why = rule(value)) {
        refuseByRule(row, *why);
        return false;
    }
    field = value;
    return true;
}

}  // namespace kiv3d
