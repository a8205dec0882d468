// The extreme of an element's moment line between its ends, from end moments and span loads given
// directly. Loads are entered as they add to the shear: a downward load is negative, and the moment line
// m(x) = -M1 + V0·x + ∫ p(s)(x - s) ds is then positive where the beam sags.

#include "spaceframe/analysis/results/span_moment_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiv3d {
namespace {

struct LineCase {
    const char* name;
    double L, M1, M2;
    std::vector<SpanLoad> loads;
    double value, place;
};

// Hand values:
// - simple span 4 m, 1 t down at 1 and at 3: RA = 1, m = 1 all along 1..3 (no shear there): the first place
//   of that stretch, 1.
// - cantilever 3 m fixed at I under 2 t/m: M1 = wL²/2 = 9, the shear 6 - 2x reaches zero only at the free
//   end: no extreme between the ends.
// - cantilever 3 m fixed at I, 2 t at 1: M1 = 2, no shear beyond the load and no moment there: none.
// - simple span 4 m under 1 t/m given from -1 over 6 m: cut to the span, wL²/8 = 2 at 2.
// - simple span 6 m under a load rising from 0 to 3 t/m toward J: RA = wL/6 = 3, shear 3 - x²/4 zero at
//   x = L/√3 = 3.464102, m = wL²/(9√3) = 6.928203.
// - simple span 6 m, 4 t at 3: PL/4 = 6 at 3, where the shear jumps from +2 to -2.
// - fixed beam 6 m, 5 t at 2: end moments P·a·b²/L² = 4.444444 and -P·a²·b/L² = -2.222222 (m(L) = M2),
//   2P·a²·b²/L³ = 2.962963 under the load.
// - a moment line without loads in the span: straight, no extreme.
const LineCase lineCases[] = {
    {"PlateauBetweenTwoLoads", 4, 0, 0, {{1, 0, -1, 0}, {3, 0, -1, 0}}, 1, 1},
    {"CantileverUniform", 3, 9, 0, {{0, 3, -2, -2}}, 0, 0},
    {"CantileverPoint", 3, 2, 0, {{1, 0, -2, 0}}, 0, 0},
    {"LoadCutToTheSpan", 4, 0, 0, {{-1, 6, -1, -1}}, 2, 2},
    {"Triangle", 6, 0, 0, {{0, 6, 0, -3}}, 6.928203, 3.464102},
    {"PointLoadAtMidSpan", 6, 0, 0, {{3, 0, -4, 0}}, 6, 3},
    {"FixedBeamPointLoad", 6, 80.0 / 18, -40.0 / 18, {{2, 0, -5, 0}}, 2.962963, 2},
    {"NoSpanLoad", 6, 3, 5, {}, 0, 0},
};

class MomentLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MomentLine, ExtremeBetweenTheEnds)
{
    const LineCase& c = GetParam();
    const SpanExtreme e = MomentLineExtreme(c.L, c.M1, c.M2, c.loads);
    EXPECT_NEAR(e.Value, c.value, 1e-6);
    EXPECT_NEAR(e.Place, c.place, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Lines, MomentLine, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(MomentLine, UnusableInputGivesNoExtreme)
{
    const std::vector<SpanLoad> load{{1, 0, -1, 0}};
    for (const double L : {0.0, -2.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(MomentLineExtreme(L, 0, 0, load).Value, 0) << L;
    EXPECT_EQ(MomentLineExtreme(4, std::nan(""), 0, load).Value, 0);
    const std::vector<SpanLoad> bad{{std::nan(""), 0, -1, 0}, {1, -1, -1, -1}, {1, 1, HUGE_VAL, 0}};
    const SpanExtreme e = MomentLineExtreme(4, 0, 0, bad);
    EXPECT_EQ(e.Value, 0);
    EXPECT_EQ(e.Place, 0);
}

}  // namespace
}  // namespace kiv3d
