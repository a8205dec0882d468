#include "platform/mechanics/moment_line.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::mechanics {

namespace {

// What a load has added to the shear and to the moment at x (both 0 before it starts).
struct Effect {
    double shear = 0;
    double moment = 0;
};

// A distributed load up to x: with u the length of it before x and d = x - Start,
//   shear  ∫0^u q(t) dt          = q1·u + g·u²/2,
//   moment ∫0^u q(t)·(d - t) dt  = q1·(d·u - u²/2) + g·(d·u²/2 - u³/3),   q(t) = q1 + g·t.
// A point load adds its value to the shear beyond it (pointsAtX: also at x itself) and P·(x - Start).
Effect effectAt(const SpanLoad& load, double x, bool pointsAtX)
{
    Effect e;
    const double d = x - load.Start;
    if (load.Length == 0) {
        if (d > 0 || (d == 0 && pointsAtX)) {
            e.shear = load.QStart;
            e.moment = load.QStart * d;
        }
        return e;
    }
    const double u = std::clamp(d, 0.0, load.Length);
    if (u == 0)
        return e;
    const double g = (load.QEnd - load.QStart) / load.Length;
    e.shear = load.QStart * u + g * u * u / 2;
    e.moment = load.QStart * (d * u - u * u / 2) + g * (d * u * u / 2 - u * u * u / 3);
    return e;
}

class MomentLine {
public:
    MomentLine(double L, double M1, double M2, std::span<const SpanLoad> loads) : m1_(M1), loads_(loads)
    {
        const Effect end = total(L, true);
        v0_ = (M2 + M1 - end.moment) / L;
    }

    double V0() const { return v0_; }
    // The shear just before x (pointsAtX false) or just beyond it (true).
    double Shear(double x, bool pointsAtX) const { return v0_ + total(x, pointsAtX).shear; }
    double Moment(double x) const { return -m1_ + v0_ * x + total(x, false).moment; }

private:
    Effect total(double x, bool pointsAtX) const
    {
        Effect sum;
        for (const SpanLoad& load : loads_) {
            const Effect e = effectAt(load, x, pointsAtX);
            sum.shear += e.shear;
            sum.moment += e.moment;
        }
        return sum;
    }

    double m1_ = 0, v0_ = 0;
    std::span<const SpanLoad> loads_;
};

// The roots t of A·t² + B·t + C in the open range (0, length) where the sign changes (a double root, where
// the shear only touches zero, is no extreme), added to `places` as x0 + t.
void addCrossings(double A, double B, double C, double x0, double length, std::vector<double>& places)
{
    const auto keep = [&](double t) {
        if (t > 0 && t < length)
            places.push_back(x0 + t);
    };
    // Arithmetic, not a decision: where the square term over the length is below 1e-12 of the others, the
    // quadratic's root in range is the linear one to that share, and its other root lies some 1e12 lengths
    // out; both forms give the same place to rounding, and the linear one loses no digits to cancellation.
    if (std::fabs(A) * length * length <= 1e-12 * (std::fabs(B) * length + std::fabs(C))) {
        if (B != 0)
            keep(-C / B);
        return;
    }
    const double D = B * B - 4 * A * C;
    if (!(D > 0))
        return;
    // The form that loses no digits to cancellation.
    const double q = -0.5 * (B + std::copysign(std::sqrt(D), B));
    keep(q / A);
    if (q != 0)
        keep(C / q);
}

}  // namespace

SpanExtreme MomentLineExtreme(double L, double M1, double M2, std::span<const SpanLoad> loads)
{
    if (!(L > 0) || !std::isfinite(L) || !std::isfinite(M1) || !std::isfinite(M2))
        return {};
    // Loads reaching outside the element are cut at its ends.
    std::vector<SpanLoad> onSpan;
    onSpan.reserve(loads.size());
    for (SpanLoad load : loads) {
        if (!std::isfinite(load.Start) || !std::isfinite(load.Length) || !std::isfinite(load.QStart) ||
            !std::isfinite(load.QEnd) || load.Length < 0)
            continue;
        if (load.Length == 0) {
            if (load.Start > 0 && load.Start < L && load.QStart != 0)
                onSpan.push_back(load);
            continue;
        }
        const double from = std::max(load.Start, 0.0), to = std::min(load.Start + load.Length, L);
        if (!(to > from))
            continue;
        const double g = (load.QEnd - load.QStart) / load.Length;
        onSpan.push_back(
            SpanLoad{from, to - from, load.QStart + g * (from - load.Start), load.QStart + g * (to - load.Start)});
    }
    if (onSpan.empty())
        return {};

    const MomentLine line(L, M1, M2, onSpan);
    if (!std::isfinite(line.V0()))
        return {};

    SpanExtremeChoice choice(L, MomentLevel(L, M1, M2, line.V0(), onSpan));

    // Places where the intensity of the load changes: the points between them carry a load varying
    // linearly (or none), so the shear between two of them is a quadratic.
    std::vector<double> breaks;
    breaks.reserve(2 * onSpan.size() + 2);
    breaks.push_back(0);
    breaks.push_back(L);
    for (const SpanLoad& load : onSpan) {
        breaks.push_back(load.Start);
        if (load.Length > 0)
            breaks.push_back(load.Start + load.Length);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    std::vector<double> places;
    places.reserve(3 * breaks.size());
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double x0 = breaks[k], x1 = breaks[k + 1];
        if (x0 > 0) {
            // A point load, or the end of a distributed load: the shear jumps from `before` to `after` (or
            // goes on). An extreme when it crosses or reaches zero here.
            const double before = line.Shear(x0, false), after = line.Shear(x0, true);
            if (choice.ShearPassesZero(before, after))
                places.push_back(x0);
        }
        // Between x0 and x1 the intensity is a + b·t (t from x0): V(x0 + t) = C + a·t + b·t²/2.
        double a = 0, b = 0;
        for (const SpanLoad& load : onSpan) {
            if (load.Length == 0 || load.Start > x0 || load.Start + load.Length < x1)
                continue;
            const double g = (load.QEnd - load.QStart) / load.Length;
            a += load.QStart + g * (x0 - load.Start);
            b += g;
        }
        if (a == 0 && b == 0)
            continue;
        addCrossings(b / 2, a, line.Shear(x0, true), x0, x1 - x0, places);
    }
    std::sort(places.begin(), places.end());
    for (const double x : places)
        choice.Offer(x, line.Moment(x));
    return choice.Chosen();
}

double MomentLevel(double L, double M1, double M2, double V0, std::span<const SpanLoad> loads)
{
    double level = std::fabs(V0) * L + 2 * (std::fabs(M1) + std::fabs(M2));
    for (const SpanLoad& load : loads)
        level += (load.Length == 0 ? std::fabs(load.QStart)
                                   : (std::fabs(load.QStart) + std::fabs(load.QEnd)) * load.Length / 2) * L;
    return level;
}

SpanExtremeChoice::SpanExtremeChoice(double L, double momentLevel)
    : L_(L), noise_(thresholds::SpanMomentNoise * momentLevel), zeroShear_(noise_ / L)
{
}

bool SpanExtremeChoice::ShearPassesZero(double before, double beyond) const
{
    return std::min(before, beyond) <= zeroShear_ && std::max(before, beyond) >= -zeroShear_;
}

void SpanExtremeChoice::Offer(double place, double moment)
{
    const double nearEnd = thresholds::SpanMomentNoise * L_;
    if (!(place >= nearEnd && place <= L_ - nearEnd) || !std::isfinite(moment))
        return;  // the end moments are the element's own fields
    // A later place takes over only when its moment is larger beyond the noise, so that places of one
    // moment (a stretch without shear) give the first of them.
    if (!found_ || std::fabs(moment) > std::fabs(best_.Value) + noise_) {
        best_ = SpanExtreme{moment, place};
        found_ = true;
    }
}

SpanExtreme SpanExtremeChoice::Chosen() const
{
    if (!found_ || std::fabs(best_.Value) <= noise_)
        return {};
    return best_;
}

}  // namespace platform::mechanics
