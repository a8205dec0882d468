#include "platform/mechanics/sampled_moment_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mechanics/analysis_thresholds.h"

namespace platform::mechanics {
namespace {

bool ChangesSign(double before, double after)
{
    return (before > 0 && after <= 0) || (before < 0 && after >= 0);
}

bool SameSign(double a, double b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The place in [a, b] where the shear changes sign (fa, fb its values at a and b, of opposite signs or fb 0),
// by Brent's method: inverse quadratic interpolation or the secant where they close in fast enough, else
// halving. The bracket always holds the sign change; it closes to `tolerance` and the rounding of the place.
double SignChangeBetween(const LineSections& sections, double a, double fa, double b, double fb, double tolerance)
{
    double c = a, fc = fa, step = b - a, before = step;
    // Not a decision: a guard. Each step at worst halves the bracket after a few that do not, so the
    // bracket of a cell reaches the rounding of places along the element well within it.
    for (int guard = 0; guard < 400; ++guard) {
        if (fb == 0)
            return b;
        if (SameSign(fb, fc)) {
            c = a;
            fc = fa;
            step = before = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double close = 2 * thresholds::DoubleUnit * std::fabs(b) + tolerance / 2;
        const double half = (c - b) / 2;
        if (std::fabs(half) <= close)
            return b;
        if (std::fabs(before) >= close && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p = 0, q = 0;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double r = fb / fc, t = fa / fc;
                p = s * (2 * half * t * (t - r) - (b - a) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::min(3 * half * q - std::fabs(close * q), std::fabs(before * q))) {
                before = step;
                step = p / q;
            } else {
                step = before = half;
            }
        } else {
            step = before = half;
        }
        a = b;
        fa = fb;
        b += std::fabs(step) > close ? step : std::copysign(close, half);
        fb = sections(b, false).shear;
    }
    return b;
}

// The places a stretch between x0 and x1 is looked at, x0 not included: cells of at most SpanCellsPerElement of
// the element and SpanCellTurn of its waves. Waves decaying from the stretch's ends fall below the rounding of
// double precision of their size within -ln(DoubleUnit) radians (36); beyond, the line is its particular part to
// that rounding, without extremes of its own, and one cell covers it, so a stretch of any length takes a bounded
// number of looks.
std::vector<double> LookPlaces(double x0, double x1, double L, double waveNumber)
{
    const double length = x1 - x0, reach = -std::log(thresholds::DoubleUnit) / waveNumber;
    const auto cellsOver = [&](double stretch) {
        return static_cast<long>(std::max({1.0, std::ceil(thresholds::SpanCellsPerElement * stretch / L),
                                           std::ceil(waveNumber * stretch / thresholds::SpanCellTurn)}));
    };
    std::vector<double> places;
    const auto evenly = [&](double from, double to) {
        const long cells = cellsOver(to - from);
        for (long i = 1; i < cells; ++i) places.push_back(from + (to - from) * static_cast<double>(i) / static_cast<double>(cells));
        places.push_back(to);
    };
    if (!(waveNumber > 0) || !(length > 2 * reach)) {
        evenly(x0, x1);
        return places;
    }
    evenly(x0, x0 + reach);
    places.push_back(x1 - reach);
    evenly(x1 - reach, x1);
    return places;
}

}  // namespace

SpanExtreme SampledMomentLineExtreme(double L, std::span<const double> loadPlaces, double waveNumber, double momentLevel,
                                     const LineSections& sections)
{
    if (!(L > 0) || !std::isfinite(L))
        return {};
    std::vector<double> breaks{0};
    for (const double a : loadPlaces)
        if (a > breaks.back() && a < L)
            breaks.push_back(a);
    breaks.push_back(L);

    SpanExtremeChoice choice(L, momentLevel);
    // Places are found to the rounding of places along the element.
    const double tolerance = thresholds::DoubleUnit * L;
    LineSection start = sections(0, true);
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double x0 = breaks[k], x1 = breaks[k + 1];
        double x = x0;
        LineSection at = start;
        for (const double next : LookPlaces(x0, x1, L, waveNumber)) {
            const LineSection there = sections(next, false);
            if (ChangesSign(at.shear, there.shear)) {
                const double place = SignChangeBetween(sections, x, at.shear, next, there.shear, tolerance);
                choice.Offer(place, place == next ? there.moment : sections(place, false).moment);
            }
            x = next;
            at = there;
        }
        if (k + 2 < breaks.size()) {
            // A point load at x1: the shear jumps from `at` to `beyond`, an extreme when it crosses or reaches
            // zero there.
            const LineSection beyond = sections(x1, true);
            if (choice.ShearPassesZero(at.shear, beyond.shear))
                choice.Offer(x1, at.moment);
            start = beyond;
        }
    }
    return choice.Chosen();
}

}  // namespace platform::mechanics
