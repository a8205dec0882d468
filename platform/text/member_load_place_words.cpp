#include "platform/text/member_load_place_words.h"

#include "platform/text/number_routines.h"
#include "platform/textfile/number_format.h"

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

}  // namespace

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
    const std::string place = MetresBeside(at, at < 0 ? 0.0 : length);
    if (at < 0)
        return {turkish + place + " m) " + member.Of + " basindan once", english + place + " m lies before the member's start"};
    const std::string memberText = MetresBeside(length, at);
    return {turkish + place + " m) " + member.Of + " ucunun otesinde (" + member.Word + " " + memberText + " m)",
            english + place + " m lies past the member's end (member " + memberText + " m)"};
}

MemberLoadWords LoadCoversNoneOfItsMember(double start, double extent, double length, const TurkishMember& member)
{
    const double end = start + extent;
    const bool beyond = start >= length;
    const std::string from = MetresBeside(start, beyond ? length : 0.0), to = MetresBeside(end, beyond ? length : 0.0);
    const std::string memberText = MetresBeside(length, beyond ? start : end);
    return {"yuk (" + from + " m - " + to + " m) " + member.Of + " hicbir yerine gelmiyor (" + member.Word + " " + memberText + " m)",
            "load from " + from + " m to " + to + " m covers none of the member (member " + memberText + " m)"};
}

MemberLoadWords NegativeLoadLength(double extent)
{
    const std::string length = MetresBeside(extent, 0.0);
    return {"yuk boyu (" + length + " m) negatif", "load length " + length + " m is negative"};
}

}  // namespace platform::text
