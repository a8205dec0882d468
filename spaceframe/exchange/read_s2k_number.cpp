#include "spaceframe/exchange/read_s2k_number.h"

#include <cmath>
#include <limits>

#include "platform/textfile/number_format.h"

namespace kiv3d {

namespace {

// 1-based position of the first `ch` in `t`, 0 when absent.
std::size_t Position(std::string_view t, char ch) {
    const std::size_t p = t.find(ch);
    return p == std::string_view::npos ? 0 : p + 1;
}

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// head * 10^tail, kept finite.
double Scaled(double head, double tail) { return Finite(head * std::pow(10.0, tail)); }

}  // namespace

double S2kPlainValue(std::string_view text) {
    return Finite(platform::textfile::parseNumberPrefix(text));
}

std::optional<double> S2kWholeExpression(std::string_view t) {
    namespace text = platform::textfile;
    if (t.empty() || t.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    if (const auto whole = text::parseNumberItem(t)) return *whole;
    // The operator stands between two numbers each read whole; a sign of an exponent or of the second number
    // belongs to that number ("1E-3+2", "2*-1").
    for (std::size_t p = 1; p + 1 < t.size(); ++p) {
        const char op = t[p];
        if (op != '*' && op != '+' && op != '-') continue;
        const auto head = text::parseNumberItem(t.substr(0, p));
        const auto tail = text::parseNumberItem(t.substr(p + 1));
        if (!head || !tail) continue;
        return op == '*' ? *head * *tail : op == '+' ? *head + *tail : *head - *tail;
    }
    return std::nullopt;
}

double ReadS2kNumber(std::string_view t) {
    // A whole number with sign and exponent, or two with one operator, reads as it stands.
    if (const auto whole = S2kWholeExpression(t)) return Finite(*whole);

    const std::size_t pE = Position(t, 'E');
    const std::size_t pStar = Position(t, '*');
    const std::size_t pPlus = Position(t, '+');
    const std::size_t pMinus = Position(t, '-');
    const double v = S2kPlainValue(t);

    if (pStar > 0) return Finite(v * S2kPlainValue(t.substr(pStar)));
    if (pPlus > 0 || pMinus > 0) {
        const std::size_t p = pPlus > pMinus ? pPlus : pMinus;
        const double head = S2kPlainValue(t.substr(0, p - 1));
        double tail = S2kPlainValue(t.substr(p));
        if (pE > 0) {
            if (pMinus > 0) tail = -tail;
            return Scaled(head, tail);
        }
        return Finite(pPlus > 0 ? head + tail : head - tail);
    }
    if (pE == 0 || v == 0.0) return v;
    return Scaled(S2kPlainValue(t.substr(0, pE - 1)), S2kPlainValue(t.substr(pE)));
}

std::int32_t RoundS2kNumber(double value) {
    if (!std::isfinite(value)) return 0;
    const double limit = std::numeric_limits<std::int32_t>::max();
    const double r = std::nearbyint(value);
    if (r >= limit) return std::numeric_limits<std::int32_t>::max();
    if (r <= -limit) return -std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

}  // namespace kiv3d
