#include "platform/text/number_routines.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace platform::text {
namespace {

TEST(ParseNumber, TakesCommaAsPointAndStopsAtTheFirstForeignCharacter)
{
    EXPECT_DOUBLE_EQ(ParseNumber("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseNumber("1,5,3"), 1.5);
    EXPECT_DOUBLE_EQ(ParseNumber("2.5E3"), 2500);
    EXPECT_DOUBLE_EQ(ParseNumber(""), 0);
    EXPECT_DOUBLE_EQ(ParseNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(ParseNumber("  -12.25 t/m"), -12.25);
    EXPECT_DOUBLE_EQ(ParseNumber(".5"), 0.5);
}

// The whole typed text as one number: a text that holds anything else, or nothing, has no value (it is
// never taken for 0); a number beyond the double range keeps its sign and its side of the range.
TEST(TypedNumber, TakesTheWholeTextAsOneNumberOrNone)
{
    constexpr double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
    const struct {
        const char* text;
        bool decimalComma;
        std::optional<double> value;
    } cases[] = {
        {"2", true, 2.0},           {" 0,5 ", true, 0.5},        {"0.5", true, 0.5},         {"0,5", false, std::nullopt},
        {"1e-3", true, 1e-3},       {"-0", true, 0.0},           {"+7", true, 7.0},          {".5", true, 0.5},
        {"2,1E+07", true, 2.1e7},   {"2D-1", true, 0.2},         {"1,5,3", true, std::nullopt},
        {"", true, std::nullopt},   {"   ", true, std::nullopt}, {"\t", false, std::nullopt},
        {"NaN", true, std::nullopt}, {"nan", false, std::nullopt}, {"inf", true, std::nullopt},
        {"-Infinity", true, std::nullopt}, {"2x", true, std::nullopt}, {"6 m", true, std::nullopt},
        {"1 2", true, std::nullopt}, {".", true, std::nullopt},  {"e5", true, std::nullopt}, {"0x10", true, std::nullopt},
        {"1e309", true, huge},      {"-1E400", true, -huge},     {"1e-400", true, tiny},     {"-2.5e-999", true, -tiny},
        {"0e-999", true, 0.0},      {"0.000e5", true, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedNumber(c.text, c.decimalComma), c.value) << '"' << c.text << '"';
}

// A number beyond the double range written in many digits rather than with an exponent keeps its side of the
// range too: 0.000…1 with 400 zeros is below it (it used to read as the largest double, so that a box refused
// it as too large), 1 with 400 zeros above it; the exponent counts with the digits.
TEST(TypedNumber, ANumberBeyondTheRangeInManyDigitsKeepsItsSide)
{
    constexpr double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"0." + zeros + "1", tiny},       {"-," + zeros + "7", -tiny},     {"1" + zeros, huge},
        {"-1" + zeros + ".5", -huge},     {"1" + zeros + "e-800", tiny},   {"0." + zeros + "1e800", huge},
        {"0." + zeros + "1e391", 1e-10},  {"1" + zeros + "e-390", 1e10},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = TypedNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 12);
        EXPECT_DOUBLE_EQ(*value, *c.value) << c.text.substr(0, 12) << "…" << c.text.substr(c.text.size() - 6);
    }
}

TEST(LeadingNumber, LeavesOutBlanksAndStopsWhereTheNumberEnds)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"30", 30},        {" 2 5 ", 25},     {"12.5cm", 12.5},  {"-.5", -0.5},   {"+7", 7},
        {"1.2.3", 1.2},    {"1,5", 1},        {"2e2", 200},      {"2D-1", 0.2},   {"12e", 12},
        {"12e-", 12},      {"5+3", 5},        {"--5", 0},        {"x20", 0},      {"", 0},
        {".", 0},          {"e5", 0},         {"1\t0", 10},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, InvariantShortestText)
{
    EXPECT_EQ(NumberText(0.5f), ".5");
    EXPECT_EQ(NumberText(-0.5f), "-.5");
    EXPECT_EQ(NumberText(1.0f), "1");
    EXPECT_EQ(NumberText(1.4f), "1.4");
    EXPECT_EQ(NumberText(21000000.0f), "2.1E+07");
    EXPECT_EQ(NumberText(0.00002f), "2E-05");
    EXPECT_EQ(NumberText(2100000.0), "2100000");
    EXPECT_EQ(NumberText(0.1), ".1");
    EXPECT_EQ(NumberText(42), "42");
}

TEST(FormatField, RightAlignedFixedWidthFields)
{
    EXPECT_EQ(FormatField(1234.567, 10, 2), "   1234.57");
    EXPECT_EQ(FormatField(-2000000000, 9, 2), "    \xC3\x8A    ");  // four blanks, Ê, four blanks
    EXPECT_EQ(FormatField(123456, 4, 0), "1234");
    EXPECT_EQ(FormatField(0, 5, 0), "     ");
    EXPECT_EQ(FormatField(0, 6, 2), "  0.00");
    EXPECT_EQ(FormatField(-3.14159, 8, 3), "  -3.142");
    EXPECT_EQ(FormatField(0.004, 6, 2), "  0.00");
    EXPECT_EQ(FormatField(2.5, 5, 0), "    3");  // halves away from zero
}

TEST(FormatNumber, MaskDigitsAndDecimals)
{
    EXPECT_EQ(FormatNumber(1234.567, "######0.00"), "1234.57");
    EXPECT_EQ(FormatNumber(0.5, "#.##"), ".5");
    EXPECT_EQ(FormatNumber(12, "0000"), "0012");
    EXPECT_EQ(FormatNumber(7.25, "0.#"), "7.3");
    EXPECT_EQ(FormatNumber(-0.001, "0.00"), "0.00");
    EXPECT_EQ(FormatNumber(123.0, "############0"), "123");
}

// A damaged result record can hold any bit pattern: a value that is no number is named, and the largest
// floats keep all their digits.
TEST(FormatNumber, ValuesThatAreNoOrdinaryNumber)
{
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "####0.0##"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "####0.0##"), "Inf");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.00"), "-Inf");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::max(), "####0.0##"),
              "-340282346638528859811704183484516925440.0");
    EXPECT_EQ(FormatField(std::numeric_limits<double>::quiet_NaN(), 8, 2), "     NaN");
}

}  // namespace
}  // namespace platform::text
