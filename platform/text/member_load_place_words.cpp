#include "platform/text/member_load_place_words.h"

#include "platform/text/number_routines.h"
#include "platform/textfile/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::text {

namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The decimals of a number's text: 3 of "2.005", 0 of "1E+20".
int decimalsOf(const std::string& text)
{
    if (text.find('E') != std::string::npos) return 0;
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// A length computed from the model beside a place quoted as typed: to no fewer decimals than the place.
std::string lengthBeside(double length, double place, const std::string& placeText)
{
    const std::string text = MetresBeside(length, place);
    const int decimals = decimalsOf(placeText);
    return std::fabs(length) < 1e9 && decimals > decimalsOf(text) ? fixed(length, decimals) : text;
}

}  // namespace

std::string MetresAsTyped(double value)
{
    if (!(std::fabs(value) < 1e9)) return MetresBeside(value, value);
    // The shortest fixed-point text that reads back as the value (std::to_chars, whatever the locale).
    char text[80];
    const bool single = static_cast<double>(static_cast<float>(value)) == value;
    const std::to_chars_result written = single ? std::to_chars(text, text + sizeof text, static_cast<float>(value), std::chars_format::fixed)
                                                : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return MetresBeside(value, value);
    std::string shortest(text, written.ptr);
    if (shortest.find('.') == std::string::npos) shortest += '.';
    while (decimalsOf(shortest) < 3) shortest += '0';
    return shortest;
}

std::string MetresBeside(double value, double beside)
{
    if (!(std::fabs(value) < 1e9)) {
        if (platform::textfile::fitsSingle(value)) return NumberText(static_cast<float>(value));
        return NumberText(value);
    }
    // Beyond the millimetre only as far as the two texts differ; a single-precision place keeps some seven
    // digits, and 0.01 µm tells any two it holds apart below 1e9 m.
    std::string text = fixed(value, 3);
    for (int decimals = 4; decimals <= 8 && value != beside && text == fixed(beside, decimals - 1); ++decimals)
        text = fixed(value, decimals);
    return text;
}

MemberLoadWords PointLoadOffItsMember(double at, double length, const TurkishMember& member, int number)
{
    const std::string turkish = (number > 0 ? std::to_string(number) + ". " : "") + "tekil yukun yeri (";
    const std::string english = "point load " + (number > 0 ? std::to_string(number) + " " : "") + "at ";
    const std::string place = MetresAsTyped(at);
    if (at < 0)
        return {turkish + place + " m) " + member.Of + " basindan once", english + place + " m lies before the member's start"};
    const std::string memberText = lengthBeside(length, at, place);
    return {turkish + place + " m) " + member.Of + " ucunun otesinde (" + member.Word + " " + memberText + " m)",
            english + place + " m lies past the member's end (member " + memberText + " m)"};
}

MemberLoadWords LoadCoversNoneOfItsMember(double start, double extent, double length, const TurkishMember& member)
{
    const double end = start + extent;
    const bool beyond = start >= length;
    const std::string from = MetresAsTyped(start), to = MetresBeside(end, beyond ? length : 0.0);
    const std::string memberText = beyond ? lengthBeside(length, start, from) : MetresBeside(length, end);
    return {"yuk (" + from + " m - " + to + " m) " + member.Of + " hicbir yerine gelmiyor (" + member.Word + " " + memberText + " m)",
            "load from " + from + " m to " + to + " m covers none of the member (member " + memberText + " m)"};
}

MemberLoadWords LoadStartsBeforeItsMember(double start, double extent, const TurkishMember& member)
{
    const std::string from = MetresAsTyped(start), over = MetresAsTyped(extent);
    return {"yayili yukun basi (" + from + " m, boyu " + over + " m) " + member.Of + " basindan once",
            "distributed load from " + from + " m over " + over + " m starts before the member's start"};
}

MemberLoadWords LoadCutAtItsMemberEnd(double start, double extent, double length, const TurkishMember& member)
{
    const std::string from = MetresAsTyped(start), over = MetresAsTyped(extent);
    // The member's length and the part past its end to the decimals the load was typed to.
    const int decimals = std::max(decimalsOf(from), decimalsOf(over));
    const std::string memberText = lengthBeside(length, start + extent, fixed(0, decimals));
    const std::string past = std::fabs(length) < 1e9 ? fixed(start + extent - length, decimals) : MetresBeside(start + extent - length, 0.0);
    return {"yayili yuk (" + from + " m, boyu " + over + " m) " + member.Of + " ucunu asiyor (" + member.Word + " " + memberText +
                " m): ucun otesindeki " + past + " m atlandi",
            "distributed load from " + from + " m over " + over + " m reaches past the member's end (member " + memberText +
                " m): its " + past + " m past the end left out"};
}

MemberLoadWords NegativeLoadLength(double extent)
{
    const std::string length = MetresAsTyped(extent);
    return {"yuk boyu (" + length + " m) negatif", "load length " + length + " m is negative"};
}

}  // namespace platform::text
