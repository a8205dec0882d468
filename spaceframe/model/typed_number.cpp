#include "spaceframe/model/typed_number.h"

#include "platform/text/fixed_text.h"
#include "platform/text/message_quote.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/number_format.h"
#include "spaceframe/model/pick_language_text.h"

#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

TypedValue Refused(std::string turkish, std::string english)
{
    return {0, ValueRefusal{std::move(turkish), std::move(english)}};
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The whole text as a number, or none.
std::optional<double> WholeText(std::string_view text, BlankText blank)
{
    if (IsBlank(text) && blank == BlankText::Zero) return 0.0;
    const std::optional<double> value = platform::text::TypedNumber(text);
    if (!value) return std::nullopt;
    return *value + 0.0;  // "-0" is 0
}

TypedValue NotANumber() { return Refused("bir sayi degil", "is not a number"); }

}  // namespace

TypedValue ReadTypedSingle(std::string_view text, BlankText blank)
{
    const std::optional<double> value = WholeText(text, blank);
    if (!value) return NotANumber();
    if (!platform::textfile::fitsSingle(*value)) {
        const std::string most = platform::textfile::formatSingleExact(std::numeric_limits<float>::max());
        return Refused("bu alan icin cok buyuk: buyuklugu en fazla " + most + " olabilir",
                       "is too large for this field: its magnitude must be at most " + most);
    }
    const double smallest = std::numeric_limits<float>::min();
    if (*value != 0 && std::fabs(*value) < smallest) {
        const std::string least = platform::textfile::formatSingleExact(std::numeric_limits<float>::min());
        return Refused("bu alan icin cok kucuk: 0 disinda buyuklugu en az " + least + " olmali",
                       "is too small for this field: other than 0, its magnitude must be at least " + least);
    }
    return {*value, std::nullopt};
}

TypedValue ReadTypedWhole(std::string_view text, double lowest, double highest, Fraction fraction, BlankText blank)
{
    const std::optional<double> value = WholeText(text, blank);
    if (!value) return NotANumber();
    const double rounded = std::nearbyint(*value);  // halves to the even neighbour
    if (fraction == Fraction::Refused && rounded != *value && std::isfinite(*value))
        return Refused("tam sayi olmali", "must be a whole number");
    if (!(rounded >= lowest && rounded <= highest)) {
        const std::string range = platform::text::NumberText(static_cast<std::int64_t>(lowest)) + " .. " +
                                  platform::text::NumberText(static_cast<std::int64_t>(highest));
        return Refused("bu alana sigmaz (" + range + ")", "does not fit this field (" + range + ")");
    }
    return {rounded + 0.0, std::nullopt};
}

std::string QuotedTyped(const ProgramState& s, std::string_view text)
{
    return platform::text::QuoteForMessage(platform::text::TrimRight(platform::text::TrimLeft(std::string(text))), s.LanguageFlag != 0);
}

std::string TypedRefusalMessage(const ProgramState& s, const std::string& fieldTurkish,
                                const std::string& fieldEnglish, std::string_view text, const ValueRefusal& why)
{
    // A blank is refused for holding no number: it is said to be empty, not quoted as a text of nothing.
    if (IsBlank(text))
        return PickLanguageText(s, fieldTurkish + ": bos birakilmis, bir sayi gerekli. Eski deger korundu.",
                                fieldEnglish + ": left empty, a number is needed. The old value is kept.");
    const std::string quoted = QuotedTyped(s, text);
    return PickLanguageText(s, fieldTurkish + ": " + quoted + " " + why.Turkish + ". Eski deger korundu.",
                            fieldEnglish + ": " + quoted + " " + why.English + ". The old value is kept.");
}

}  // namespace kiv3d
