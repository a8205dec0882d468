// The 3D ground grid's lines: every metre for an ordinary model, thinned for a huge one, none when the half
// size is no number.
#include "spaceframe/views/view3d/ground_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

TEST(GroundGridTest, OrdinaryModelsKeepALineEveryMetre)
{
    // half 40: lines at −40, −39, ..., 40 (81 lines), bright at −40, −35, ..., 40.
    const std::vector<GroundGridLine> lines = GroundGridLines(40);
    ASSERT_EQ(lines.size(), 81u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].Position, -40.0f + static_cast<float>(k));
        EXPECT_EQ(lines[k].Bright, k % 5 == 0);
    }
    // half 1000: 2001 lines, the most kept a metre apart.
    EXPECT_EQ(GroundGridLines(1000).size(), 2001u);
}

TEST(GroundGridTest, LargeModelsAreThinnedByPowersOfTen)
{
    const struct {
        float half;
        double step;
        std::size_t count;
    } cases[] = {
        {1001, 10, 201},      // 2003 lines a metre apart: every 10 m, floor(2002.5 / 10) + 1 = 201
        // A joint at 3e30 m: 3e30 lines, every 1e28 m. As a float the half size is 1.49999995e30, so
        // floor(2 × half / 1e28) + 1 = 299 + 1.
        {1.5e30f, 1e28, 300},
    };
    for (const auto& c : cases) {
        const std::vector<GroundGridLine> lines = GroundGridLines(c.half);
        ASSERT_EQ(lines.size(), c.count) << c.half;
        EXPECT_EQ(lines.front().Position, -c.half);
        // Positions are floats: at 1.5e30 one float step is about 1.4e23, 1.4e-5 of the grid step.
        EXPECT_NEAR(lines[1].Position - lines[0].Position, c.step, c.step * 1e-4);
        EXPECT_LE(lines.back().Position, c.half + 0.5f);
    }
}

TEST(GroundGridTest, NoGridForAHalfSizeThatIsNoPositiveNumber)
{
    for (const float half : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_TRUE(GroundGridLines(half).empty()) << half;
}

}  // namespace
}  // namespace kiv3d
