// Kiv3D's reading of a typed number: the whole text or nothing, a decimal comma taken, the single-precision
// range of the fields kept, whole-number fields refusing or rounding a fraction.
#include "spaceframe/model/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "spaceframe/model/program_state.h"

namespace kiv3d {
namespace {

TEST(ReadTypedSingle, TakesTheWholeTextOrNothing)
{
    const struct {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {" 1,5", true, 1.5},     {"2.25 ", true, 2.25},  {"-3", true, -3},       {"+4", true, 4},
        {"1e3", true, 1000},     {",5", true, 0.5},      {"12.345", true, 12.345}, {"-0", true, 0},
        {"21000000", true, 2.1e7}, {"3.4e38", true, 3.4e38},
        {"abc", false, 0},       {"12abc", false, 0},    {"2 0", false, 0},      {"21 000 000", false, 0},
        {"2x", false, 0},        {"-3x", false, 0},      {"5 m", false, 0},      {"1,5,2", false, 0},
        {"1.000,5", false, 0},   {"1e", false, 0},       {"--1", false, 0},      {"+-1", false, 0},
        {"nan", false, 0},       {"inf", false, 0},      {"1e39", false, 0},     {"1e400", false, 0},
        {"-1e400", false, 0},    {"1e-50", false, 0},    {"", false, 0},         {"  ", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedValue typed = ReadTypedSingle(c.text);
        EXPECT_EQ(static_cast<bool>(typed), c.taken) << (typed.Refusal ? typed.Refusal->English : "");
        if (c.taken) {
            EXPECT_EQ(typed.Value, c.value);
            EXPECT_FALSE(std::signbit(typed.Value) && typed.Value == 0) << "-0 reads as 0";
        }
    }
}

TEST(ReadTypedSingle, SaysWhyATextIsRefused)
{
    EXPECT_EQ(ReadTypedSingle("2x").Refusal->English, "is not a number");
    EXPECT_EQ(ReadTypedSingle("2x").Refusal->Turkish, "bir sayi degil");
    EXPECT_EQ(ReadTypedSingle("1e400").Refusal->English, "is too large for this field: its magnitude must be at most 3.4028235E+38");
    EXPECT_EQ(ReadTypedSingle("-3.5e38").Refusal->Turkish, "bu alan icin cok buyuk: buyuklugu en fazla 3.4028235E+38 olabilir");
    EXPECT_EQ(ReadTypedSingle("1e-50").Refusal->English,
              "is too small for this field: other than 0, its magnitude must be at least 1.1754944E-38");
    // Written in digits alone, a number below the double range is still too small, not too large.
    EXPECT_EQ(ReadTypedSingle("0," + std::string(400, '0') + "1").Refusal->English,
              "is too small for this field: other than 0, its magnitude must be at least 1.1754944E-38");
}

TEST(ReadTypedSingle, ABlankIsZeroOnlyWhereTheBoxSaysSo)
{
    EXPECT_FALSE(ReadTypedSingle("  "));
    const TypedValue blank = ReadTypedSingle("  ", BlankText::Zero);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank.Value, 0);
    EXPECT_FALSE(ReadTypedSingle("2x", BlankText::Zero));
}

TEST(ReadTypedWhole, RefusesOrRoundsAFractionAsTheFieldSays)
{
    EXPECT_EQ(ReadTypedWhole(" 3 ", 0, 10, Fraction::Refused).Value, 3);
    EXPECT_EQ(ReadTypedWhole("2.5", 0, 10, Fraction::Refused).Refusal->English, "must be a whole number");
    EXPECT_EQ(ReadTypedWhole("2,5", 0, 10, Fraction::Rounded).Value, 2);  // a half to the even neighbour
    EXPECT_EQ(ReadTypedWhole("3.5", 0, 10, Fraction::Rounded).Value, 4);
    EXPECT_EQ(ReadTypedWhole("1e1", 0, 10, Fraction::Refused).Value, 10);
    EXPECT_EQ(ReadTypedWhole("11", 0, 10, Fraction::Refused).Refusal->English, "does not fit this field (0 .. 10)");
    EXPECT_EQ(ReadTypedWhole("-1", 0, 10, Fraction::Rounded).Refusal->Turkish, "bu alana sigmaz (0 .. 10)");
    EXPECT_EQ(ReadTypedWhole("1e400", 0, 10, Fraction::Refused).Refusal->English, "does not fit this field (0 .. 10)");
    EXPECT_EQ(ReadTypedWhole("2x", 0, 10, Fraction::Rounded).Refusal->English, "is not a number");
    EXPECT_FALSE(ReadTypedWhole("", 0, 10, Fraction::Refused));
    EXPECT_EQ(ReadTypedWhole("", 0, 10, Fraction::Refused, BlankText::Zero).Value, 0);
}

TEST(TypedRefusalMessage, NamesTheFieldAndQuotesTheTextInTheLanguageChosen)
{
    ProgramState s;
    const ValueRefusal why{"bir sayi degil", "is not a number"};
    EXPECT_EQ(TypedRefusalMessage(s, "Z koordinati", "Z coordinate", " 2 000 ", why),
              "Z koordinati: \"2 000\" bir sayi degil. Eski deger korundu.");
    s.LanguageFlag = 1;
    // A blank is said to be empty, and a long text is quoted by its start and its length.
    EXPECT_EQ(TypedRefusalMessage(s, "Z koordinati", "Z coordinate", "", why),
              "Z coordinate: left empty, a number is needed. The old value is kept.");
    EXPECT_EQ(TypedRefusalMessage(s, "Z koordinati", "Z coordinate", std::string(41, '5') + "x", why),
              "Z coordinate: \"" + std::string(40, '5') + "\xE2\x80\xA6\" (42 characters) is not a number. The old value is kept.");
}

}  // namespace
}  // namespace kiv3d
