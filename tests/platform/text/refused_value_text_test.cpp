#include "platform/text/refused_value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/textfile/number_format.h"

namespace platform::text {
namespace {

// Values just beyond a limit are quoted so that they read back as themselves, never as the limit; values
// that seven digits tell apart keep their short text.
TEST(RefusedValueText, QuotesTheValueWithTheDigitsThatTellItApart)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {static_cast<float>(1.0000001e10), "1.0000001E+10"},  // 1e10 + 1024, the float after the limit
        {1e10, "1E+10"},
        {static_cast<float>(2.1e11), "2.1E+11"},
        {static_cast<float>(0.3), ".3"},
        {static_cast<float>(0.50000006), ".50000006"},        // the float after 0.5
        {-1.5, "-1.5"},
        {0, "0"},
        {static_cast<float>(133513.88), "133513.88"},
        {1.0000000001e10, "10000000001"},                     // no float holds it: 15 digits of the double
        {1e300, "1E+300"},
        {std::numeric_limits<double>::infinity(), "Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedValueText(c.value), c.text) << c.value;
        if (std::isfinite(c.value) && c.value == static_cast<float>(c.value)) {
            EXPECT_EQ(static_cast<float>(*platform::textfile::parseNumberItem(c.text)), static_cast<float>(c.value))
                << c.text;
        }
    }
}

// A value that was typed is quoted as typed: a number beyond the double range is no largest double, and a
// short text keeps its own spelling; without a text the value is quoted as above.
TEST(RefusedValueText, QuotesATypedValueAsTyped)
{
    const double largest = std::numeric_limits<double>::max();
    const struct {
        double value;
        const char* typed;
        const char* text;
    } cases[] = {
        {largest, "1E+309", "1E+309"},
        {largest, "  1e309 ", "1e309"},
        {0.005, "0.005", "0.005"},
        {-0.01, "-0.01", "-0.01"},
        {2e38, "2e38", "2e38"},
        {largest, "", "1.79769313486232E+308"},
        {0.005, "   ", ".005"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusedValueText(c.value, c.typed), c.text) << c.typed;
}

}  // namespace
}  // namespace platform::text
