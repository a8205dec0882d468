// The data-input picture: members on the pixels the view mapping gives, side lines at their section
// offsets, supports at their joints, loads, and the picture for the gallery.

#include <gtest/gtest.h>

#include <cmath>

#include "../analysis/plane_frame_builder.h"
#include "drawing_test_host.h"
#include "older_file_with_a_free_end.h"
#include "planeframe/analysis/results/free_end_displacement.h"
#include "planeframe/drawing/drawing_parts.h"
#include "planeframe/drawing/plane_drawing.h"
#include "tests/support/scratch_files.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

namespace kiv1 {
namespace {

using testing_support::DrawingTestHost;
using testing_support::OpenOlderFileWithAFreeEnd;
using testing_support::PixelOf;
using testing_support::PlaneFrameBuilder;

constexpr std::int32_t Yellow = PixelOf(CanvasRgb(255, 255, 0));
constexpr std::int32_t Red = PixelOf(CanvasRgb(255, 0, 0));
constexpr std::int32_t Magenta = PixelOf(CanvasRgb(255, 0, 255));
constexpr std::int32_t Band = PixelOf(CanvasRgb(0, 0, 192));
constexpr std::int32_t SideLine = PixelOf(CanvasRgb(192, 192, 255));

// A 6 m by 4 m portal of 30x60 members on a 680 × 480 canvas: the fit gives 100 pixels per metre and
// puts the model origin at pixel (40, 440); joint 2 (0, 4) is at (40, 40) and joint 3 (6, 4) at (640, 40).
class ModelView : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        b.s.CanvasWidth = 680;
        b.s.CanvasHeight = 480;
        b.s.LanguageFlag = 1;
        const int j1 = b.joint(0, 0, 1), j2 = b.joint(0, 4), j3 = b.joint(6, 4), j4 = b.joint(6, 0, 2);
        for (const auto& [i, j] : {std::pair{j1, j2}, std::pair{j2, j3}, std::pair{j3, j4}}) {
            const int m = b.member(i, j);
            b.s.PlaneMemberTable[m].Section = FitName("30x60");
        }
        b.s.PlaneMemberTable[2].NodeSpacing = 4;
        FitView(b.s);
    }
    PlaneFrameBuilder b;
    DrawingTestHost host{685, 485};
};

TEST_F(ModelView, BeamLiesOnItsMappedPixelsWithSideLinesAtHalfItsWidth)
{
    DrawModelView(b.s, host);
    // Centre line, dash-dot from joint 2: 9 on, 6 off, 3 on, 6 off; at 48..56 pixels from its start it is on.
    EXPECT_EQ(host.pixel(90, 40), Red);
    // In a gap of the centre line the band shows.
    EXPECT_EQ(host.pixel(100, 40), Band);
    // 150 mm at 100 pixels per metre is 15 pixels: side lines at y = 25 and y = 55, band between.
    for (const int x : {150, 300, 450}) {
        EXPECT_EQ(host.pixel(x, 25), SideLine) << x;
        EXPECT_EQ(host.pixel(x, 55), SideLine) << x;
        EXPECT_EQ(host.pixel(x, 50), Band) << x;
        EXPECT_NE(host.pixel(x, 23), Band) << x;
        EXPECT_NE(host.pixel(x, 57), Band) << x;
    }
    // Column 1 from (40, 440) up to (40, 40): its side lines at x = 25 and x = 55.
    EXPECT_EQ(host.pixel(25, 300), SideLine);
    EXPECT_EQ(host.pixel(55, 300), SideLine);
    // Division marks of the beam (node spacing 4) at every 150 pixels: white 4 × 4 boxes.
    EXPECT_EQ(host.pixel(340, 40), PixelOf(CanvasRgb(255, 255, 255)));
    EXPECT_EQ(host.pixel(190, 41), PixelOf(CanvasRgb(255, 255, 255)));
    EXPECT_TRUE(host.analysisEnabled.back());
}

TEST_F(ModelView, SupportSymbolsSitAtTheirJoints)
{
    DrawModelView(b.s, host);
    // Fixed joint 1 at (40, 440): a filled square 37..43 and a bar on y = 443 from 34 to 45.
    EXPECT_EQ(host.pixel(40, 440), Yellow);
    EXPECT_EQ(host.pixel(37, 437), Yellow);
    EXPECT_EQ(host.pixel(34, 443), Yellow);
    // Pinned joint 4 at (640, 440): a circle of radius 3 and a bar on y = 444.
    EXPECT_EQ(host.pixel(643, 440), Yellow);
    EXPECT_EQ(host.pixel(640, 444), Yellow);
    EXPECT_NE(host.pixel(640, 446), Yellow);  // no roller bar
    b.s.PlaneJointTable[4].Support = 3;
    DrawModelView(b.s, host);
    EXPECT_EQ(host.pixel(640, 446), Yellow);
    // Joint numbers: joint 3's first place (644, 40) lies on its column's band, the second (640, 36)
    // on the beam's band, the third (640, 48) too, the fourth (632, 40) as well: the first is used.
    const testing_support::DrawnText* three = host.main.findText("3");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->x, 644);
    EXPECT_EQ(three->y, 34);
}

// A model file of an earlier version keeps the automatic pinned support its joint-table upkeep gave a
// free end (support 2, not typed: "2,0"). The run holds such an end by nothing, so the data-input view
// draws no support there; a support the user typed ("2,1") stays a support and is drawn. The frame:
// columns 1 (0, 0) – 2 (0, 4) and 4 (3, 0) – 5 (3, 4), fixed at their feet, and an arm 2 – 3 (6, 4)
// through joint 5 with end code 3 at joint 3, which the fit puts at pixel (640, 40), where a pinned
// support draws a circle of radius 3 and a bar on y = 44.
TEST_F(ModelView, AFreeEndIsDrawnWithoutTheAutomaticSupportAnOlderFileGaveIt)
{
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("planeframe_drawing_scratch");
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed support" : "automatic support of an older file");
        PlaneFrameBuilder read;
        ASSERT_NO_FATAL_FAILURE(OpenOlderFileWithAFreeEnd(read, folder, typed, false));
        read.s.CanvasWidth = 680;
        read.s.CanvasHeight = 480;
        FitView(read.s);
        const PixelPosition at = JointPixel(read.s, 3), foot = JointPixel(read.s, 1);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        ASSERT_EQ(x, 640);
        ASSERT_EQ(y, 40);
        DrawModelView(read.s, host);
        EXPECT_EQ(host.pixel(x + 3, y) == Yellow, typed);
        EXPECT_EQ(host.pixel(x, y + 4) == Yellow, typed);
        // The fixed support of joint 1 is drawn either way.
        EXPECT_EQ(host.pixel(static_cast<int>(foot.x) - 3, static_cast<int>(foot.y) - 3), Yellow);
        // The run holds the end as drawn: left out as a free end unless its support was typed.
        read.runOk();
        EXPECT_EQ(FreeEndAtJoint(read.s, 3).element > 0, !typed);
        DrawModelView(read.s, host);
        EXPECT_EQ(host.pixel(x + 3, y) == Yellow, typed);
    }
}

TEST_F(ModelView, LoadsOfTheChosenCase)
{
    const int uniform = b.loadType(0, 2);
    b.memberLoad(2, 1, uniform);
    b.jointLoad(3, 1, 0, 0, 5);
    b.s.CurrentLoadCase = 0;
    DrawModelView(b.s, host);
    EXPECT_EQ(host.main.findText("#1"), nullptr);
    EXPECT_NE(host.pixel(640, 20), Magenta);

    b.s.CurrentLoadCase = 1;
    DrawModelView(b.s, host);
    // Base line 12 pixels above the beam at y = 28, seven hatch lines above it, closed at y = 21.
    EXPECT_EQ(host.pixel(300, 28), Yellow);
    EXPECT_EQ(host.pixel(300, 21), Yellow);
    EXPECT_EQ(host.pixel(40, 24), Yellow);
    // Label 30 pixels above the middle: (340, 10) less 6 for the text cell.
    const testing_support::DrawnText* label = host.main.findText("#1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 340);
    EXPECT_EQ(label->y, 4);
    // A downward force at joint 3: its shaft runs 30 pixels straight up from the joint.
    EXPECT_EQ(host.pixel(640, 20), Magenta);
    EXPECT_EQ(host.pixel(640, 12), Magenta);
}

TEST_F(ModelView, NothingIsDrawnBeforeTheFirstFitButTheAnalysisButtonIsSet)
{
    b.s.ViewScale = 0;
    host.main.filledBox(10, 10, 12, 12, CanvasRgb(1, 2, 3));
    DrawModelView(b.s, host);
    EXPECT_EQ(host.pixel(11, 11), PixelOf(CanvasRgb(1, 2, 3)));
    ASSERT_FALSE(host.analysisEnabled.empty());
    EXPECT_TRUE(host.analysisEnabled.back());
    b.s.MemberCount = 0;
    DrawModelView(b.s, host);
    EXPECT_FALSE(host.analysisEnabled.back());
}

TEST_F(ModelView, GridAndSnapCrossesFollowTheSnapStep)
{
    b.s.SnapStep = 1;
    b.s.SnapOn = 1;
    b.s.PlaneMemberTable[2].Section = FitName("");  // keep the grid visible above the frame
    DrawModelView(b.s, host);
    // Grid lines 100 pixels apart from the origin, every fifth lighter; snap crosses at the grid points.
    EXPECT_EQ(host.pixel(240, 300), PixelOf(CanvasRgb(70, 70, 70)));
    EXPECT_EQ(host.pixel(540, 300), PixelOf(CanvasRgb(100, 100, 100)));
    EXPECT_EQ(host.pixel(340, 340), PixelOf(CanvasRgb(255, 255, 160)));
    EXPECT_EQ(host.pixel(341, 340), PixelOf(CanvasRgb(255, 255, 160)));
    b.s.GridOn = 0;
    b.s.SnapOn = 0;
    DrawModelView(b.s, host);
    EXPECT_EQ(host.pixel(240, 300), 0);
    EXPECT_NE(host.pixel(340, 40), PixelOf(CanvasRgb(255, 255, 255)));  // no division marks
}

TEST_F(ModelView, SnapMarksOfATinyStepStayAFewPixelsApart)
{
    // Step 1 mm at 100 pixels per metre: 0.1 pixel per step; more than a hundred steps reach the edge, so
    // every tenth (1 pixel), and tenths again until the marks lie 5 pixels apart: every 100th step,
    // 10 pixels apart from the origin (40, 440).
    b.s.SnapStep = 0.001f;
    b.s.SnapOn = 1;
    b.s.GridOn = 0;
    b.s.MemberCount = 0;
    DrawModelView(b.s, host);
    const std::int32_t cross = PixelOf(CanvasRgb(255, 255, 160));
    EXPECT_EQ(host.pixel(50, 430), cross);
    EXPECT_EQ(host.pixel(140, 340), cross);
    EXPECT_NE(host.pixel(45, 430), cross);
    EXPECT_NE(host.pixel(50, 435), cross);
    // The background grid likewise: lines 10 pixels apart, every fifth lighter.
    b.s.SnapOn = 0;
    b.s.GridOn = 1;
    DrawModelView(b.s, host);
    // Row 305 lies between two horizontal lines (440 - 130 and 440 - 140).
    EXPECT_EQ(host.pixel(50, 305), PixelOf(CanvasRgb(70, 70, 70)));
    EXPECT_EQ(host.pixel(90, 305), PixelOf(CanvasRgb(100, 100, 100)));
    EXPECT_EQ(host.pixel(45, 305), 0);
    EXPECT_EQ(host.pixel(45, 290), PixelOf(CanvasRgb(100, 100, 100)));  // 440 - 150: the 15th line
}

TEST_F(ModelView, AHugeCoordinateDrawsTheGridWithoutVisitingEveryStep)
{
    // A joint at X = 1e20 m: the fit puts 1e20 metres on the canvas, about 7e-18 pixels per 1 m step.
    // The grid and the snap marks visit only the lines on the canvas, 5 pixels apart at least.
    const int far = b.joint(1e20, 0);
    b.member(1, far);
    b.s.SnapStep = 1;
    b.s.SnapOn = 1;
    b.s.GridOn = 1;
    FitView(b.s);
    ASSERT_GT(b.s.ViewScale, 0);
    ASSERT_LT(b.s.ViewScale, 1e-15);
    DrawModelView(b.s, host);
    const GridMarks marks = GridMarksOf(b.s.ViewScale, 1e9);
    EXPECT_GE(marks.gap, MinGridMarkPixels);
    EXPECT_LT(marks.gap, 10 * MinGridMarkPixels);
    const IndexRange across = VisibleIndices(-3, marks.gap, 0, 680, 1);
    EXPECT_LE(across.count, 680 / MinGridMarkPixels + 1);
}

TEST_F(ModelView, ZoomedFarInItDrawsTheVisiblePartOfLinesReachingFarBeyondTheCanvas)
{
    // 10⁷ pixels per metre about the middle of the beam (3, 4), placed at canvas pixel (340, 240): the
    // beam's lines run 3·10⁷ pixels either way, and its band covers the whole canvas.
    b.s.ViewScale = 1e7;
    b.s.ViewOrigin = {340 / 1e7 - 3, 4 + 240 / 1e7};
    DrawModelView(b.s, host);
    EXPECT_EQ(host.pixel(100, 100), Band);
    EXPECT_EQ(host.pixel(600, 400), Band);
    // The joints' floored rows: 10⁷ · (Oy − 4) lies within a rounding of 240.
    const int row = static_cast<int>(JointPixel(b.s, 2).y);
    ASSERT_NEAR(row, 240, 1);
    int red = 0;
    for (int x = 0; x < 680; ++x)
        if (host.pixel(x, row) == Red) ++red;
    // The dash-dot centre line: 12 of every 24 pixels.
    EXPECT_NEAR(red, 340, 30);
}

// A simple beam on the ground, 6 m, drawn from left to right and from right to left, with one point load
// P = 3 t at A = 1 m from the member's first end, along the member and over its projection. The largest
// span moment lies under the load, P·a·b/L = 3·1·5/6 = 2.5 tm: its distance from the first end is where
// the analysis puts the load, and the arrow is drawn at that point's pixel column.
TEST(LoadArrows, StandWhereTheAnalysisAppliesTheLoad)
{
    platform::ensureApplication();
    struct Case {
        double x1, x2;
        int kind;
    };
    for (const Case c : {Case{0, 6, 0}, Case{6, 0, 0}, Case{0, 6, 1}, Case{6, 0, 1}}) {
        PlaneFrameBuilder b;
        b.s.CanvasWidth = 680;
        b.s.CanvasHeight = 480;
        const int i = b.joint(c.x1, 0, c.x1 == 0 ? 2 : 3), j = b.joint(c.x2, 0, c.x2 == 0 ? 2 : 3);
        const int m = b.member(i, j);
        b.memberLoad(m, 1, b.loadType(c.kind, 0, {{3, 1}}));
        b.s.CurrentLoadCase = 1;
        b.runOk();
        const PlaneAnalysisElementRecord& e = b.element(1);
        ASSERT_NEAR(std::fabs(e.SpanMoment[1]), 2.5, 1e-4);
        ASSERT_NEAR(e.SpanMomentAt[1], 1, 1e-4);
        const double loadX = c.x1 + e.SpanMomentAt[1] * (c.x2 > c.x1 ? 1 : -1);

        FitView(b.s);
        DrawingTestHost host{685, 485};
        DrawModelView(b.s, host);
        const PixelPosition at = ModelToCanvas(b.s, loadX, 0);
        const PixelPosition other = ModelToCanvas(b.s, 6 - loadX, 0);  // the mirrored place, 5 m from the load
        auto yellowInColumn = [&](double x) {
            int count = 0;
            for (int y = 0; y < 480; ++y)
                if (host.pixel(static_cast<int>(std::lround(x)), y) == Yellow) ++count;
            return count;
        };
        EXPECT_GE(yellowInColumn(at.x), 20) << c.x1 << " to " << c.x2 << ", kind " << c.kind;
        EXPECT_LT(yellowInColumn(other.x), 5) << c.x1 << " to " << c.x2 << ", kind " << c.kind;

        // The way the arrow points is the way the analysis pushes: with a joint at the load, its
        // deflection (y downward) is positive for a downward push. A downward arrow has its shaft above
        // the member (its line 12 pixels above the member), an upward one reaches mostly below it.
        PlaneFrameBuilder split = b;
        split.joint(loadX, 0);
        split.runOk();
        const bool down = split.displacement(split.s.JointCount).y > 0;
        const int column = static_cast<int>(std::lround(at.x));
        int above = 0, below = 0;
        for (int y = 0; y < 480; ++y)
            if (host.pixel(column, y) == Yellow) ++(y < at.y ? above : below);
        EXPECT_EQ(down, above > below) << c.x1 << " to " << c.x2 << ", kind " << c.kind;
        // Over the projection the load is a weight: downward whichever way the member was drawn.
        if (c.kind == 1) {
            EXPECT_TRUE(down);
        }
    }
}

TEST_F(ModelView, GalleryPicture)
{
    b.s.CurrentLoadCase = 1;
    const int loads = b.loadType(0, 2, {{3, 2}});
    b.memberLoad(2, 1, loads);
    b.jointLoad(2, 1, 0, 4, 0);
    b.s.SnapOn = 1;
    DrawModelView(b.s, host);
    const platform::Surface& picture = host.main.image.surface();
    gallery::save(picture, "kiv1_model_view");
    picture_checks::expectNotBlank(picture, "kiv1_model_view");
    // The beam from joint 2 (40, 40) to joint 3 (640, 40): its band between the side lines at y = 25 and
    // 55, its dash-dot centre line in red on row 40, its loads in yellow above the band.
    EXPECT_EQ(host.pixel(150, 50), Band);
    EXPECT_EQ(host.pixel(450, 30), Band);
    EXPECT_GT(picture_checks::count(picture, {60, 40, 620, 41}, static_cast<platform::Colour>(Red)), 200);
    EXPECT_GT(picture_checks::count(picture, {40, 0, 641, 25}, static_cast<platform::Colour>(Yellow)), 0);
    // The fixed foot of joint 1 (40, 440), a square whose middle the snap grid's dot covers, and the
    // pinned one of joint 4 (640, 440) in yellow.
    EXPECT_EQ(host.pixel(37, 437), Yellow);
    EXPECT_EQ(host.pixel(643, 440), Yellow);
    testing_support::ExpectTextsShown(host.main, "kiv1_model_view");
}

}  // namespace
}  // namespace kiv1
