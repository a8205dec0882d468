// The words both programs refuse a member load with when it stands nowhere on its member: a place and a length
// are each named as what they are, with the digits that tell two of them apart.

#include "platform/text/member_load_place_words.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.words.English, c.english);
        EXPECT_EQ(c.words.Turkish, c.turkish);
    }
}

}  // namespace
