// A moment line known only by its values finds its extreme where the shear changes sign, however near an end,
// across or at a point load, among many waves: on the lines of plain elements against their closed forms by
// hand, and on a decaying wave against where its shear vanishes.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/mechanics/sampled_moment_line.h"
#include "tests/support/plain_moment_line.h"

namespace platform::mechanics {
namespace {

// A plain element's line by statics, as the sampled search sees it, and its moment level (moment_line.h).
LineSection SectionOf(const test_support::PlainMomentLine& line, double x, bool beyond)
{
    return {line.moment(x), line.shear(x, beyond)};
}

std::vector<double> PlacesOf(const test_support::PlainMomentLine& line)
{
    std::vector<double> at;
    for (const auto& [p, a] : line.points) at.push_back(a);
    return at;
}

// The same line as the closed-form search takes it: m(0) = −M1, loads adding to the shear.
std::vector<SpanLoad> LoadsOf(const test_support::PlainMomentLine& line)
{
    std::vector<SpanLoad> loads;
    if (line.q != 0) loads.push_back({0, line.L, -line.q, -line.q});
    for (const auto& [p, a] : line.points) loads.push_back({a, 0, -p, -p});
    return loads;
}

double LevelOf(const test_support::PlainMomentLine& line)
{
    double sum = std::fabs(line.shearAtI()) * line.L + 2 * (std::fabs(line.mI) + std::fabs(line.mJ)) + line.q * line.L * line.L;
    for (const auto& [p, a] : line.points) sum += std::fabs(p) * line.L;
    return sum;
}

// Plain lines found by the search along the values and by the closed form (moment_line.h) alike: one rule for
// where an extreme lies and what counts as zero.
TEST(SampledMomentLineExtreme, PlainLinesByBothSearchesAsTheirClosedFormsSay)
{
    // 6 m under 2 t/m: an end moment of q·L²(f − ½) at J brings the shear to 0 at f·L (VI = q·f·L), where the
    // moment is mI + VI²/2q; at I, a moment of q·L²(½ − f) does the same.
    const double L = 6, q = 2;
    struct Case {
        const char* what;
        test_support::PlainMomentLine line;
        double moment, at;  // 0, 0: none
    };
    const auto nearJ = [&](double f) {
        const double mJ = q * L * L * (f - 0.5), v = q * f * L;
        return Case{"", {L, q, 0, mJ, {}}, v * v / (2 * q), f * L};
    };
    const auto nearI = [&](double f) {
        const double mI = q * L * L * (0.5 - f), v = q * f * L;
        return Case{"", {L, q, mI, 0, {}}, mI + v * v / (2 * q), f * L};
    };
    Case cases[] = {
        nearJ(0.975),
        nearJ(0.99),
        nearJ(0.999),
        nearI(0.02),
        nearI(0.01),
        nearI(0.001),
        // Simple beam, 6 t at 2 m: VI = 4, −2 beyond the load, the shear jumps across 0 there: 8 tm.
        {"across a point load", {L, 0, 0, 0, {{6, 2}}}, 8, 2},
        // 2 t/m and 6 t at 4 m: the shear 8 − 2x reaches 0 just at the load, −6 beyond: 16 tm at 4 m.
        {"reaching zero at a point load", {L, q, 0, 0, {{6, 4}}}, 16, 4},
        // 6 t at 0.1 m: VI = 5.9, −0.1 beyond: 0.59 tm at the load, 1/60 of the length from I.
        {"across a point load near the end", {L, 0, 0, 0, {{6, 0.1}}}, 0.59, 0.1},
        // A cantilever held at I: the shear 2·(6 − x) reaches 0 only at the free end.
        {"no sign change", {L, q, -36, 0, {}}, 0, 0},
        // 1 m, 0.9997 t at 0.5 m, mI = −100, mJ = −99.49985: VI = 1, 0.0003 beyond the load, within the noise
        // of the element's forces (1e-6 of its level over its length, 1e-6 · 401 t): the line is flat from the
        // load on, whose moment −100 + 0.5 is taken at the load.
        {"within the noise of zero beyond a point load", {1, 0, -100, -99.49985, {{0.9997, 0.5}}}, -99.5, 0.5},
    };
    cases[0].what = "0.975 L";
    cases[1].what = "0.99 L";
    cases[2].what = "0.999 L";
    cases[3].what = "0.02 L";
    cases[4].what = "0.01 L";
    cases[5].what = "0.001 L";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> places = PlacesOf(c.line);
        const double length = c.line.L;
        const SpanExtreme sampled = SampledMomentLineExtreme(length, places, 0, LevelOf(c.line),
                                                             [&](double x, bool beyond) { return SectionOf(c.line, x, beyond); });
        const std::vector<SpanLoad> loads = LoadsOf(c.line);
        const SpanExtreme closed = MomentLineExtreme(length, -c.line.mI, c.line.mJ, loads);
        for (const SpanExtreme& e : {sampled, closed}) {
            EXPECT_NEAR(e.Value, c.moment, 1e-12 * LevelOf(c.line));
            EXPECT_NEAR(e.Place, c.at, 1e-9 * length);
        }
    }
}

// M(x) = A·e^−t·cos t, t = λx (an end moment on a long beam on its bed, without the end's own place): the shear
// A·λ·e^−t·(−cos t − sin t) vanishes at t = 3π/4 + nπ; the largest extreme in the span is the first,
// −A·e^(−3π/4)/√2, at 3π/4λ. Over λL = 3 .. 100000 (many waves, all sign changes but the first far smaller).
TEST(SampledMomentLineExtreme, ADecayingWaveAtAnyLambdaL)
{
    const double A = 10, L = 5, pi = std::acos(-1.0);
    for (const double xi : {3.0, 8.0, 20.0, 55.0, 200.0, 1e5}) {
        SCOPED_TRACE(xi);
        const double lambda = xi / L;
        const auto at = [&](double x, bool) {
            const double t = lambda * x, e = std::exp(-t);
            return LineSection{A * e * std::cos(t), -A * lambda * e * (std::cos(t) + std::sin(t))};
        };
        const SpanExtreme e = SampledMomentLineExtreme(L, {}, lambda, 4 * A, at);
        EXPECT_NEAR(e.Value, -A * std::exp(-3 * pi / 4) / std::sqrt(2.0), 1e-12 * A);
        EXPECT_NEAR(e.Place, 3 * pi / (4 * lambda), 1e-9 * L);
    }
}

// A shear that only touches zero (a double root) changes no sign: no extreme.
TEST(SampledMomentLineExtreme, AShearThatTouchesZeroHasNoExtreme)
{
    const double L = 4;
    const auto touching = [&](double x, bool) {
        const double u = x - 1.3;
        return LineSection{u * u * u / 3 + 1, u * u};
    };
    const SpanExtreme e = SampledMomentLineExtreme(L, {}, 0, 10, touching);
    EXPECT_EQ(e.Value, 0);
    EXPECT_EQ(e.Place, 0);
}

}  // namespace
}  // namespace platform::mechanics
