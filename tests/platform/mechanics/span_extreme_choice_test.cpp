// The one rule by which both analyses choose a span extreme among the places a moment line offers: the
// largest moment, the first of those within the noise of it, none within the noise of zero or of an end.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/moment_line.h"

namespace platform::mechanics {
namespace {

// An element of 10 m whose forces make a moment level of 1000 tm: the noise is 1e-3 tm, the ends 1e-5 m.
constexpr double L = 10, Level = 1000;
const double Noise = thresholds::SpanMomentNoise * Level;

TEST(SpanExtremeChoice, TakesTheLargestMomentTheFirstOfThoseWithinTheNoise)
{
    struct Offer {
        double place, moment;
    };
    struct Case {
        const char* what;
        std::vector<Offer> offers;
        double value, place;
    };
    const Case cases[] = {
        {"the largest", {{2, 5}, {4, -12}, {7, 9}}, -12, 4},
        {"a later one larger within the noise", {{2, 10}, {4, 10 + 0.5 * Noise}}, 10, 2},
        {"a later one larger beyond it", {{2, 10}, {4, 10 + 2 * Noise}}, 10 + 2 * Noise, 4},
        {"none beyond the noise of zero", {{2, 0.5 * Noise}, {5, -0.9 * Noise}}, 0, 0},
        {"one just beyond it", {{5, 1.1 * Noise}}, 1.1 * Noise, 5},
        {"places at the ends are the end moments", {{0.5e-5, 50}, {L - 0.5e-5, 60}, {5, 3}}, 3, 5},
        {"a moment that is no number", {{3, std::nan("")}, {5, 3}}, 3, 5},
    };
    for (const Case& c : cases) {
        SpanExtremeChoice choice(L, Level);
        for (const Offer& o : c.offers) choice.Offer(o.place, o.moment);
        const SpanExtreme chosen = choice.Chosen();
        EXPECT_DOUBLE_EQ(chosen.Value, c.value) << c.what;
        EXPECT_DOUBLE_EQ(chosen.Place, c.place) << c.what;
    }
}

TEST(SpanExtremeChoice, TheMomentLevelIsWhatTheElementsForcesMakeOverItsLength)
{
    // End moments 3 and −4 tm (each twice: at its end and carried by the shear), a shear of 2 t over 10 m,
    // 1.5 t/m over 4 m and 6 t at 5 m, each over the whole length: 20 + 14 + 60 + 60 = 154 tm.
    const SpanLoad loads[] = {{1, 4, 1.5, 1.5}, {5, 0, -6, -6}};
    EXPECT_DOUBLE_EQ(MomentLevel(L, 3, -4, -2, loads), 154);
}

}  // namespace
}  // namespace platform::mechanics
