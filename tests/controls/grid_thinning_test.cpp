// The thinning of a background grid: every m-th line, m a power of ten, so that a grid of any step and size
// is bounded, and nothing for a grid no canvas can show.
#include "controls/grid_thinning.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using controls::GridThinning;

TEST(GridThinningTest, FewestLinesAndNearestStepChooseThePowerOfTen)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double stepPixels, count, multiplier;
    } cases[] = {
        {10, 50, 1},        // 50 lines 10 px apart: as they are
        {10, 100, 1},       // exactly 100 lines stay
        {10, 101, 10},      // 101 lines: every tenth
        {5, 300, 10},       // 300 lines 5 px apart: 30 lines 50 px apart
        {3.9, 10, 10},      // closer than 4 px: every tenth, 39 px apart
        {0.04, 10, 100},    // 0.04 × 100 = 4 px exactly
        {1e-20, 3e22, 1e21},  // count / 1e21 = 30 lines, 1e-20 × 1e21 = 10 px
        {2.6666666666666667e-28, 3.15e30, 1e29},  // a joint at 3e30 m: 31.5 lines 26.7 px apart
        {10, -5, 1},        // no line needed
        {0, 10, 0},         // no step
        {-1, 10, 0},
        {inf, 10, 0},
        {10, inf, 0},       // a count no number of lines reaches
        {1e-320, 10, 0},    // denormal step: 4 px would need a multiplier beyond any double
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GridThinning(c.stepPixels, c.count), c.multiplier) << c.stepPixels << " " << c.count;
}

TEST(GridThinningTest, OtherBoundsForOtherGrids)
{
    // The 3D ground grid: up to 2001 lines a metre apart, no nearest step.
    EXPECT_EQ(GridThinning(1, 2001, 2001, 0), 1);
    EXPECT_EQ(GridThinning(1, 2003, 2001, 0), 10);
    EXPECT_EQ(GridThinning(1, 3e30 + 1, 2001, 0), 1e28);
}

}  // namespace
