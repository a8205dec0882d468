#include "platform/text/refused_value_text.h"

#include <cmath>
#include <limits>

#include "platform/text/fixed_text.h"
#include "platform/textfile/number_format.h"

namespace platform::text {

std::string RefusedValueText(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (std::fabs(value) <= std::numeric_limits<float>::max() && static_cast<double>(static_cast<float>(value)) == value)
        return platform::textfile::formatSingleExact(static_cast<float>(value));
    return platform::textfile::formatDouble(value);
}

std::string RefusedValueText(double value, std::string_view asTyped)
{
    const std::string text = TrimLeft(TrimRight(asTyped));
    return text.empty() ? RefusedValueText(value) : text;
}

}  // namespace platform::text
