// The member result lines write their number fields straight into the line; every field must read as the
// general field formatting gives it, over the whole range of a record's 32-bit values.

#include "spaceframe/analysis/results/result_field_text.h"
#include "spaceframe/model/number_routines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace kiv3d {
namespace {

std::string field(double value)
{
    std::string line = "x";
    AppendResultField(line, value);
    return line.substr(1);
}

TEST(ResultFieldText, MatchesTheGeneralFieldFormatting)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.0f, "  0.0000"},
        {-0.0f, "  0.0000"},
        {0.5f, "  0.5000"},
        {-0.5f, " -0.5000"},
        {1.23456f, "  1.2346"},
        {-0.00004f, "  0.0000"},  // no sign on a value that rounds to 0
        {-0.0002f, " -0.0002"},
        {123.0f, "123.0000"},
        {1000.0f, "1000.000"},       // longer than the field: its first 8 characters
        {-12345.678f, "-12345.6"},
        {1e9f, "10000000"},          // 10⁹ itself is still written out
        {2e9f, "    \xC3\x8A   "},  // "Ê" in the middle above it
        {-inf, "    \xC3\x8A   "},
        {std::nanf(""), "     NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(field(c.value), c.expected) << c.value;
        EXPECT_EQ(FormatField(c.value, 8, 4), c.expected) << c.value;
    }

    // Random bit patterns of every magnitude, and values near the rounding halves of the fourth decimal.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> span(-2e5, 2e5);
    for (int k = 0; k < 200000; ++k) {
        const float bits = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        ASSERT_EQ(field(bits), FormatField(bits, 8, 4)) << bits;
        const float half = static_cast<float>((std::floor(span(random)) + 0.00005) * (k % 2 ? 1 : -1));
        ASSERT_EQ(field(half), FormatField(half, 8, 4)) << half;
    }
}

TEST(ResultFieldText, WholeNumbers)
{
    const struct {
        std::int64_t value;
        const char* signedText;
        const char* column;
    } cases[] = {
        {0, " 0", "0   "}, {7, " 7", "7   "}, {-3, "-3", "-3  "}, {1234, " 1234", "1234"},
        {65535, " 65535", "6553"}, {-12345, "-12345", "-123"}, {-9223372036854775807 - 1, "-9223372036854775808", "-922"},
    };
    for (const auto& c : cases) {
        std::string line = "|";
        AppendSignedNumber(line, c.value);
        EXPECT_EQ(line, std::string("|") + c.signedText) << c.value;
        char column[24];
        EXPECT_EQ(std::string(column, PutJointColumn(column, c.value)), c.column) << c.value;
    }
}

}  // namespace
}  // namespace kiv3d
