// Where the grips of the splits between the view panes lie and where a drag puts a split, against hand
// calculations of the tiling's limits: max(total / 4, 4500 twips) from either side.
#include "spaceframe/ui/view_split.h"

#include "spaceframe/model/start_up.h"

#include <gtest/gtest.h>

namespace kiv3d {
namespace {

// A client area of 900 × 600 pixels: 13500 × 9000 twips. The least distance from a side is
// max(13500 / 4, 4500) = 4500 twips (300 px) across and max(9000 / 4, 4500) = 4500 twips (300 px) down.
constexpr double kWidth = 13500, kHeight = 9000, kTwipsPerPixel = 15;

TEST(ViewSplitTest, ThreeViewsHaveBothGripsOnTheSplits)
{
    const SplitGrips g = PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 6750, 4500, kTwipsPerPixel);
    // The vertical split at 6750 / 15 = 450 px, the grip 6 px wide over it; the horizontal split at 300 px,
    // from the vertical grip's right edge (453) to the right edge (900).
    ASSERT_TRUE(g.Vertical.Shown);
    EXPECT_EQ(g.Vertical.Left, 447);
    EXPECT_EQ(g.Vertical.Top, 0);
    EXPECT_EQ(g.Vertical.Width, 6);
    EXPECT_EQ(g.Vertical.Height, 600);
    ASSERT_TRUE(g.Horizontal.Shown);
    EXPECT_EQ(g.Horizontal.Left, 453);
    EXPECT_EQ(g.Horizontal.Top, 297);
    EXPECT_EQ(g.Horizontal.Width, 447);
    EXPECT_EQ(g.Horizontal.Height, 6);
}

TEST(ViewSplitTest, TwoViewsHaveTheVerticalGripOnlyAndOneViewNone)
{
    for (const std::array<std::int32_t, 3> flags : {std::array<std::int32_t, 3>{1, 1, 0}, {1, 0, 1}, {0, 1, 1}}) {
        const SplitGrips g = PlaceSplitGrips(flags, kWidth, kHeight, 7500, 4500, kTwipsPerPixel);
        EXPECT_TRUE(g.Vertical.Shown);
        EXPECT_EQ(g.Vertical.Left, 500 - 3);
        EXPECT_FALSE(g.Horizontal.Shown);
    }
    for (const std::array<std::int32_t, 3> flags : {std::array<std::int32_t, 3>{1, 0, 0}, {0, 0, 1}}) {
        const SplitGrips g = PlaceSplitGrips(flags, kWidth, kHeight, 7500, 4500, kTwipsPerPixel);
        EXPECT_FALSE(g.Vertical.Shown);
        EXPECT_FALSE(g.Horizontal.Shown);
    }
}

TEST(ViewSplitTest, GripsLieWhereTheTilingHoldsTheSplit)
{
    // A split at 1000 twips is held at 4500 (300 px), one at 13000 at 13500 − 4500 = 9000 (600 px); a split
    // not set yet (0) lies at half the client.
    EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 1000, 0, kTwipsPerPixel).Vertical.Left, 297);
    EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 13000, 0, kTwipsPerPixel).Vertical.Left, 597);
    EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 13000, 0, kTwipsPerPixel).Horizontal.Top, 297);
    EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 0, 8000, kTwipsPerPixel).Vertical.Left, 447);
    EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, kHeight, 0, 8000, kTwipsPerPixel).Horizontal.Top, 297);
}

// A client area 598 px high (8970 twips) is too small for both limits: 4500 twips from the top, 8970 − 4500 =
// 4470 from the bottom. The tiling lowers a split of 6915 to 4470 (298 px) and keeps it there; the grip lies
// on that split, not on the 4500 that a second clamp of 4470 would give. A split beyond both limits is held
// as the tiling holds it.
TEST(ViewSplitTest, WhereTheLimitsCrossTheGripStaysOnTheTiledSplit)
{
    const double height = 8970;
    const struct {
        double split;
        int gripTop;  // the split's pixel less 3
    } cases[] = {{4470, 298 - 3}, {4500, 300 - 3}, {4480, 299 - 3}, {6915, 298 - 3}, {1000, 300 - 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceSplitGrips({1, 1, 1}, kWidth, height, 6750, c.split, kTwipsPerPixel).Horizontal.Top, c.gripTop)
            << c.split;
    }
}

TEST(ViewSplitTest, ADragPutsTheSplitWithinTheLimits)
{
    const struct {
        double pixel, total, split;
    } cases[] = {
        {400, kWidth, 6000},    // 400 px = 6000 twips, inside
        {100, kWidth, 4500},    // 1500 twips: held at the least 4500
        {-50, kWidth, 4500},    // beyond the client's left edge
        {800, kWidth, 9000},    // 12000 twips: held at 13500 − 4500
        {1000, 30000, 15000},   // a wide client, 2000 px: least 30000 / 4 = 7500
        {100, 30000, 7500},
        {1900, 30000, 22500},
        {310.4, kWidth, 4656},  // 4656 twips, whole
    };
    for (const auto& c : cases) EXPECT_EQ(DraggedSplit(c.pixel, c.total, kTwipsPerPixel), c.split) << c.pixel;
}

TEST(ViewSplitTest, TheTilingHoldsASplitLikeADrag)
{
    EXPECT_EQ(ClampViewSplit(1000, kWidth), 4500);
    EXPECT_EQ(ClampViewSplit(6000, kWidth), 6000);
    EXPECT_EQ(ClampViewSplit(13000, kWidth), 9000);
    // A client narrower than twice the least distance: the near side's limit wins.
    EXPECT_EQ(ClampViewSplit(100, 6000), 4500);
}

}  // namespace
}  // namespace kiv3d
