// Zoom-all fits, label sizes, grid lines and snap marks of the plan and section viewports, against hand
// calculations.

#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/view_viewport.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv3d {
namespace {

using testing::ViewModel;

class ZoomAllTest : public ::testing::Test {
protected:
    // Three members through the given plan points at height 5 (the plan level).
    void Frame(std::initializer_list<std::pair<double, double>> points, double z = 5)
    {
        int previous = 0;
        for (const auto& [x, y] : points) {
            const int j = m.Joint(x, y, z);
            if (previous) m.Member(previous, j);
            previous = j;
        }
    }
    ViewModel m;
    ProgramState& s = *m.state;
};

TEST_F(ZoomAllTest, FewerThanThreeMembersFitThirtyByTenMetres)
{
    PlanZoomAllFit(s, 880, 480);
    const Viewport& v = s.PlanViewport;
    EXPECT_DOUBLE_EQ(v.Scale, 800.0 / 30);  // 800/30 × 10 = 266.7 fits in 400
    EXPECT_DOUBLE_EQ(v.OriginX * v.Scale, 40);
    EXPECT_DOUBLE_EQ(v.OriginY * v.Scale, 440);
    EXPECT_DOUBLE_EQ(v.WindowLeft, -v.OriginX);
    EXPECT_DOUBLE_EQ(v.WindowRight, v.WindowLeft + 880 / v.Scale);
    EXPECT_DOUBLE_EQ(v.WindowBottom, v.WindowTop + 480 / v.Scale);
    EXPECT_DOUBLE_EQ(v.ZoomAllScale, v.Scale);
}

TEST_F(ZoomAllTest, ModelAtTheOriginKeepsTheOriginFortyPixelsFromTheCorner)
{
    Frame({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    PlanZoomAllFit(s, 880, 480);
    const Viewport& v = s.PlanViewport;
    EXPECT_DOUBLE_EQ(v.Scale, 800.0 / 20);  // 40 × 10 = 400 just fits
    EXPECT_DOUBLE_EQ(PixelX(v, 0), 40);
    EXPECT_DOUBLE_EQ(PixelY(v, 0), 440);
    EXPECT_DOUBLE_EQ(PixelX(v, 20), 840);
}

TEST_F(ZoomAllTest, ModelWhollyAtNegativeCoordinatesIsFittedOnTheCanvas)
{
    // Joints from x -50 to -20 and y -10 to -5: keeping the origin on the canvas would put them all
    // left of and below it, off the canvas.
    Frame({{-50, -10}, {-20, -10}, {-20, -5}, {-50, -5}});
    PlanZoomAllFit(s, 880, 480);
    const Viewport& v = s.PlanViewport;
    EXPECT_DOUBLE_EQ(v.Scale, 800.0 / 30);  // 30 m wide; 5 m high needs only 133 pixels
    EXPECT_DOUBLE_EQ(PixelX(v, -50), 40);
    EXPECT_DOUBLE_EQ(PixelX(v, -20), 840);
    EXPECT_DOUBLE_EQ(PixelY(v, -10), 440);
    EXPECT_NEAR(PixelY(v, -5), 440 - 5 * 800.0 / 30, 1e-9);
}

TEST_F(ZoomAllTest, OriginJustOutsideTheModelIsKept)
{
    Frame({{2, 1}, {22, 1}, {22, 9}, {2, 9}});  // 2 m from the origin on a 20 m span: near
    PlanZoomAllFit(s, 880, 480);
    const Viewport& v = s.PlanViewport;
    EXPECT_DOUBLE_EQ(PixelX(v, 0), 40);
    EXPECT_DOUBLE_EQ(PixelY(v, 0), 440);
    EXPECT_DOUBLE_EQ(v.Scale, 800.0 / 22);
}

TEST_F(ZoomAllTest, NoJointInTheBandShowsTheOriginOverThirtyByTen)
{
    Frame({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, 50);  // all far above the band
    PlanZoomAllFit(s, 880, 480);
    EXPECT_DOUBLE_EQ(s.PlanViewport.Scale, 800.0 / 30);
    EXPECT_DOUBLE_EQ(PixelX(s.PlanViewport, 0), 40);
    EXPECT_EQ(s.JointTable[1].InPlanBand, 0);
}

TEST_F(ZoomAllTest, SectionDirectionFollowsTheLongerSpanOfTheLineAndATieRunsAlongY)
{
    Frame({{0, 0}, {20, 0}, {20, 0.05}, {0, 0.05}});
    s.SectionPlane[2] = {0, 10, 10, 5};
    SectionZoomAllFit(s, 880, 480);
    EXPECT_EQ(s.SectionOrientation[0], 2.0f);
    s.SectionPlane[2] = {0, 10, 9.9f, 5};
    SectionZoomAllFit(s, 880, 480);
    EXPECT_EQ(s.SectionOrientation[0], 1.0f);
}

TEST_F(ZoomAllTest, SectionWithTwoMembersKeepsItsDirectionAndFitsThirtyByTen)
{
    m.Member(m.Joint(0, 0, 0), m.Joint(0, 8, 0));
    m.Member(1, 2);
    s.SectionOrientation[0] = 2;
    SectionZoomAllFit(s, 880, 480);
    EXPECT_EQ(s.SectionOrientation[0], 2.0f);
    EXPECT_DOUBLE_EQ(s.SectionViewport.Scale, 800.0 / 30);
}

TEST_F(ZoomAllTest, SectionFitsALongSpanAsItIsAndAnEmptyBandAsTwoThousandMetres)
{
    Frame({{0, 0}, {1000, 0}, {2000, 0}, {2000, 0.01}}, 0);
    SectionZoomAllFit(s, 880, 480);
    EXPECT_DOUBLE_EQ(s.SectionViewport.Scale, 800.0 / 2000);
    for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].Y = 50;  // every joint out of the band
    SectionZoomAllFit(s, 880, 480);
    EXPECT_DOUBLE_EQ(s.SectionViewport.Scale, 400.0 / 2000);
}

TEST(ViewLabelSizeTest, GrowsWithTheZoomUpToSixteenAndKeepsSmallSizes)
{
    ProgramState s;
    Viewport v;
    v.ZoomAllScale = 10;
    s.LabelFontSize = 8;
    v.Scale = 20;
    EXPECT_EQ(ViewLabelSize(s, v, 16), 16);
    v.Scale = 40;
    EXPECT_EQ(ViewLabelSize(s, v, 16), 16);
    EXPECT_EQ(ViewLabelSize(s, v, 0), 32);  // the deformed shape has no upper bound
    s.LabelFontSize = 2;
    v.Scale = 10;
    EXPECT_EQ(ViewLabelSize(s, v, 16), 2);
}

// A viewport of 10 pixels per metre with the origin 40 pixels from the left and 160 from the top.
Viewport TenPixelsPerMetre()
{
    Viewport v;
    v.Scale = 10;
    v.OriginX = 4;
    v.OriginY = 16;
    return v;
}

TEST(ViewGridTest, ThreeHundredPossibleLinesAreThinnedToEveryFiveMetres)
{
    // Step 0.5 m is 5 pixels: (1535 - 40) / 5 + 1 = 300 columns.
    const std::vector<GridLine> lines = ViewGridLines(TenPixelsPerMetre(), 1535, 200, 0.5, false);
    std::vector<double> columns;
    std::vector<double> bright;
    for (const GridLine& g : lines) {
        if (g.X1 != g.X2) continue;
        columns.push_back(g.X1);
        if (g.Bright) bright.push_back(g.X1);
    }
    ASSERT_EQ(columns.size(), 29u);  // 40 + 50k for k = 1..29 lie inside 1535
    for (std::size_t k = 0; k < columns.size(); ++k) EXPECT_DOUBLE_EQ(columns[k], 40 + 50.0 * static_cast<double>(k + 1));
    EXPECT_EQ(bright, (std::vector<double>{290, 540, 790, 1040, 1290}));  // every 25 m
    // Rows from the axis at 160 up: 110, 60, 10.
    const auto rows = std::count_if(lines.begin(), lines.end(), [](const GridLine& g) { return g.Y1 == g.Y2; });
    EXPECT_EQ(rows, 3);
}

TEST(ViewGridTest, NoGridOrSnapMarksForAStepOfZeroOrLess)
{
    for (const double step : {0.0, -1.0}) {
        EXPECT_TRUE(ViewGridLines(TenPixelsPerMetre(), 800, 600, step, false).empty());
        EXPECT_TRUE(SnapMarkPlaces(TenPixelsPerMetre(), 800, 600, step).empty());
        EXPECT_EQ(GridMultiplier(step, 10, 100), 0);
    }
}

TEST(ViewGridTest, TinyStepsAreNeverDrawnCloserThanFourPixels)
{
    const std::vector<GridLine> lines = ViewGridLines(TenPixelsPerMetre(), 800, 600, 0.001, false);
    ASSERT_GE(lines.size(), 2u);
    std::vector<double> columns;
    for (const GridLine& g : lines)
        if (g.X1 == g.X2) columns.push_back(g.X1);
    for (std::size_t k = 1; k < columns.size(); ++k) EXPECT_GE(columns[k] - columns[k - 1], 4);
    const std::vector<SnapMark> marks = SnapMarkPlaces(TenPixelsPerMetre(), 800, 600, 0.001);
    EXPECT_LE(marks.size(), 101u * 101u);
    ASSERT_GE(marks.size(), 2u);
    EXPECT_GE(std::fabs(marks[1].Y - marks[0].Y), 4);
}

// A joint at 3e30 m fitted by the plan's zoom-all on an 880 × 480 canvas: Scale = 800 / 3e30 px/m, the
// origin 40 px from the left and bottom edges. A 1 m step is 2.67e-28 px: nx = 840 / 2.67e-28 + 1 = 3.15e30
// columns would be needed, so every 1e29-th line is drawn (3.15e30 / 1e29 = 31.5 ≤ 100 and the lines lie
// 1e29 × 2.67e-28 = 26.67 px apart): columns at 40 + 26.67 k for k = 1..31 (k = 32 gives 893 > 880) and
// rows at 440 − 26.67 k for k = 1..16 (k = 17 gives −13).
TEST(ViewGridTest, AHugeCoordinateThinsTheGridToLinesThatCanBeShown)
{
    Viewport v;
    v.Scale = 800 / 3e30;
    v.OriginX = 40 / v.Scale;
    v.OriginY = 440 / v.Scale;
    const std::vector<GridLine> lines = ViewGridLines(v, 880, 480, 1, false);
    std::vector<double> columns, rows;
    for (const GridLine& g : lines) (g.X1 == g.X2 ? columns : rows).push_back(g.X1 == g.X2 ? g.X1 : g.Y1);
    ASSERT_EQ(columns.size(), 31u);
    ASSERT_EQ(rows.size(), 16u);
    const double gap = 1e29 * v.Scale;
    for (std::size_t k = 0; k < columns.size(); ++k) EXPECT_NEAR(columns[k], 40 + gap * static_cast<double>(k + 1), 1e-9);
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_NEAR(rows[k], 440 - gap * static_cast<double>(k + 1), 1e-9);
    EXPECT_LE(SnapMarkPlaces(v, 880, 480, 1).size(), 101u * 101u);
}

// Steps and scales from the smallest typed spacing to ones no canvas can show: never more than 100 steps
// each way, neighbouring lines at least 4 px apart; nothing at all for a step of no pixel size.
TEST(ViewGridTest, AnyStepScaleOrOriginGivesABoundedGrid)
{
    const struct {
        double step, scale, originX, originY;
        bool shown;
    } cases[] = {
        {1e-20, 26.7, 1.5, 16, true},    // a tiny step at an ordinary scale
        {0.001, 800 / 3e30, 1.5e29, 1.65e30, true},  // the smallest spacing at a huge model's scale
        {1, 3000, -1e9, 1e9, false},     // the origin panned far away: the thinned lines miss the canvas
        {1e-30, 1e-300, 0, 0, false},    // 1e-330 px: no double holds it
        {1, 1e-310, 0, 0, false},        // 1e-310 px per step: the count is no finite number
    };
    for (const auto& c : cases) {
        Viewport v;
        v.Scale = c.scale;
        v.OriginX = c.originX;
        v.OriginY = c.originY;
        for (const bool sectionRows : {false, true}) {
            const std::vector<GridLine> lines = ViewGridLines(v, 880, 480, c.step, sectionRows);
            EXPECT_EQ(!lines.empty(), c.shown) << c.step << " " << c.scale;
            EXPECT_LE(lines.size(), 2u * 101u) << c.step << " " << c.scale;
            std::vector<double> columns;
            for (const GridLine& g : lines)
                if (g.X1 == g.X2) columns.push_back(g.X1);
            for (std::size_t k = 1; k < columns.size(); ++k) EXPECT_GE(columns[k] - columns[k - 1], 4 - 1e-9);
        }
        EXPECT_LE(SnapMarkPlaces(v, 880, 480, c.step).size(), 101u * 101u) << c.step << " " << c.scale;
    }
}

TEST(ViewGridTest, SectionRowsStopAtTheColumnCount)
{
    // A tall, narrow canvas: 4 columns right of the axis, but rows over the whole height would be 60.
    Viewport v = TenPixelsPerMetre();
    v.OriginY = 59;
    const std::vector<GridLine> lines = ViewGridLines(v, 80, 600, 1, true);
    const auto rows = std::count_if(lines.begin(), lines.end(), [](const GridLine& g) { return g.Y1 == g.Y2; });
    EXPECT_EQ(rows, 5);  // nx = (80 - 40) / 10 + 1 = 5
}

TEST(ViewGridTest, SnapMarksSitOnTheStepsFromTheOrigin)
{
    const std::vector<SnapMark> marks = SnapMarkPlaces(TenPixelsPerMetre(), 100, 200, 2);
    // nx = (100 - 40) / 20 + 1 = 4, ny = 160 / 20 + 1 = 9: (nx + 1) × (ny + 1) marks.
    ASSERT_EQ(marks.size(), 50u);
    EXPECT_DOUBLE_EQ(marks[0].X, 40);
    EXPECT_DOUBLE_EQ(marks[0].Y, 160);
    EXPECT_DOUBLE_EQ(marks[1].Y, 140);
    EXPECT_DOUBLE_EQ(marks[10].X, 60);
}

}  // namespace
}  // namespace kiv3d
