// The words both programs refuse a member load with when it stands nowhere on its member: a place and a length
// are each named as what they are, with the digits that tell two of them apart.

#include "platform/text/member_load_place_words.h"
#include "platform/textfile/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using platform::text::MetresBeside;

TEST(MemberLoadPlaceWords, APlaceIsToTheMillimetreAndFinerWhereItWouldReadAsTheLengthBesideIt)
{
    struct Case {
        double value, beside;
        const char* text;
    };
    const Case cases[] = {
        {2.005, 2, "2.005"},       {4.0004, 4, "4.0004"},     {4, 4.0004, "4.0000"},  {4, 4, "4.000"},
        {-0.0005, 0, "-0.001"},   {-0.0015, 0, "-0.002"},    {4.00004, 4, "4.00004"}, {1e20, 5, "1E+20"},
        {3.4e38, 5, "3.4E+38"},    {123456789, 5, "123456789.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(MetresBeside(c.value, c.beside), c.text) << c.value << " beside " << c.beside;
}

// A place is quoted as typed: the fewest digits that read back as the value a model holds (a 32-bit float in
// both programs), never fewer than the millimetre's three. A place refused for lying 1.1 mm beyond an end reads
// "-0.0011", never "-0.001", which lies within the millimetre's reach and runs if typed.
TEST(MemberLoadPlaceWords, APlaceIsQuotedAsTyped)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {-0.0011f, "-0.0011"}, {4.0011f, "4.0011"},   {-0.001f, "-0.001"},    {2.005f, "2.005"},
        {-0.5f, "-0.500"},     {4, "4.000"},          {1000, "1000.000"},     {4.0015f, "4.0015"},
        {0.1f, "0.100"},       {19000.002f, "19000.002"}, {123456.79f, "123456.790"},
        {2.005, "2.005"},      {4.00110001, "4.00110001"},  // a double that no float holds: its own shortest digits
        {1e20, "1E+20"},       {3.4e38, "3.4E+38"},
    };
    for (const Case& c : cases) {
        const std::string text = platform::text::MetresAsTyped(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        if (std::fabs(c.value) < 1e9) {
            // It reads back as the value held.
            const double back = *platform::textfile::parseNumberItem(text);
            if (double(float(c.value)) == c.value)
                EXPECT_EQ(float(back), float(c.value)) << text;
            else
                EXPECT_EQ(back, c.value) << text;
        }
    }
}

TEST(MemberLoadPlaceWords, EachLoadOffItsMemberIsNamedByWhatItIs)
{
    const platform::text::TurkishMember uye{"uye", "uyenin"}, eleman{"eleman", "elemanin"};
    struct Case {
        platform::text::MemberLoadWords words;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {platform::text::PointLoadOffItsMember(2.005, 2, uye, 3), "point load 3 at 2.005 m lies past the member's end (member 2.000 m)",
         "3. tekil yukun yeri (2.005 m) uyenin ucunun otesinde (uye 2.000 m)"},
        {platform::text::PointLoadOffItsMember(-0.002, 2, eleman), "point load at -0.002 m lies before the member's start",
         "tekil yukun yeri (-0.002 m) elemanin basindan once"},
        {platform::text::LoadCoversNoneOfItsMember(4.0004, 1000, 4, eleman),
         "load from 4.0004 m to 1004.000 m covers none of the member (member 4.0000 m)",
         "yuk (4.0004 m - 1004.000 m) elemanin hicbir yerine gelmiyor (eleman 4.0000 m)"},
        {platform::text::LoadCoversNoneOfItsMember(-3, 2, 4, eleman), "load from -3.000 m to -1.000 m covers none of the member (member 4.000 m)",
         "yuk (-3.000 m - -1.000 m) elemanin hicbir yerine gelmiyor (eleman 4.000 m)"},
        {platform::text::NegativeLoadLength(-1), "load length -1.000 m is negative", "yuk boyu (-1.000 m) negatif"},
        // A place or length 1.1 mm beyond the reach, as typed; the member's length to as many decimals.
        {platform::text::PointLoadOffItsMember(-0.0011f, 4, eleman), "point load at -0.0011 m lies before the member's start",
         "tekil yukun yeri (-0.0011 m) elemanin basindan once"},
        {platform::text::PointLoadOffItsMember(4.0011f, 4, eleman), "point load at 4.0011 m lies past the member's end (member 4.0000 m)",
         "tekil yukun yeri (4.0011 m) elemanin ucunun otesinde (eleman 4.0000 m)"},
        {platform::text::PointLoadOffItsMember(4.0011f, 4, uye, 1), "point load 1 at 4.0011 m lies past the member's end (member 4.0000 m)",
         "1. tekil yukun yeri (4.0011 m) uyenin ucunun otesinde (uye 4.0000 m)"},
        {platform::text::NegativeLoadLength(-0.0004f), "load length -0.0004 m is negative", "yuk boyu (-0.0004 m) negatif"},
        {platform::text::LoadStartsBeforeItsMember(-1, 2, eleman), "distributed load from -1.000 m over 2.000 m starts before the member's start",
         "yayili yukun basi (-1.000 m, boyu 2.000 m) elemanin basindan once"},
        {platform::text::LoadStartsBeforeItsMember(-0.0011f, 2.5f, eleman),
         "distributed load from -0.0011 m over 2.500 m starts before the member's start",
         "yayili yukun basi (-0.0011 m, boyu 2.500 m) elemanin basindan once"},
        {platform::text::LoadCutAtItsMemberEnd(3, 2, 4, eleman),
         "distributed load from 3.000 m over 2.000 m reaches past the member's end (member 4.000 m): its 1.000 m past the end left out",
         "yayili yuk (3.000 m, boyu 2.000 m) elemanin ucunu asiyor (eleman 4.000 m): ucun otesindeki 1.000 m atlandi"},
        {platform::text::LoadCutAtItsMemberEnd(2, 2.0011f, 4, eleman),
         "distributed load from 2.000 m over 2.0011 m reaches past the member's end (member 4.0000 m): its 0.0011 m past the end left out",
         "yayili yuk (2.000 m, boyu 2.0011 m) elemanin ucunu asiyor (eleman 4.0000 m): ucun otesindeki 0.0011 m atlandi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.words.English, c.english);
        EXPECT_EQ(c.words.Turkish, c.turkish);
    }
}

}  // namespace
