// Fitting the frame into the canvas, the redraw dispatch, the cursor clipping and the overview copy.

#include <gtest/gtest.h>

#include "../analysis/plane_frame_builder.h"
#include "drawing_test_host.h"
#include "planeframe/drawing/plane_drawing.h"

namespace kiv1 {
namespace {

using testing_support::DrawingTestHost;
using testing_support::PlaneFrameBuilder;

class ViewFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        b.s.CanvasWidth = 680;
        b.s.CanvasHeight = 480;
    }
    PlaneFrameBuilder b;
    DrawingTestHost host{685, 485};
};

TEST_F(ViewFit, ModelsOfFewerThanThreeMembersFitTheFixedBox)
{
    // 600 / 30 = 20 against 400 / 10 = 40: the width decides. A far joint does not count.
    b.member(b.joint(0, 0), b.joint(200, 90));
    b.member(1, 2);
    FitAndRedraw(b.s, host);
    EXPECT_DOUBLE_EQ(b.s.ViewScale, 20);
    EXPECT_DOUBLE_EQ(b.s.ViewOrigin[0], 2);
    EXPECT_DOUBLE_EQ(b.s.ViewOrigin[1], 22);
    const PixelPosition origin = ModelToCanvas(b.s, 0, 0);
    EXPECT_DOUBLE_EQ(origin.x, 40);
    EXPECT_DOUBLE_EQ(origin.y, 440);
    EXPECT_DOUBLE_EQ(b.s.ViewWindow[0], -2);
    EXPECT_DOUBLE_EQ(b.s.ViewWindow[1], 34);
    EXPECT_DOUBLE_EQ(b.s.ViewWindow[2], -22);
    EXPECT_DOUBLE_EQ(b.s.ViewWindow[3], 24);
    const std::array<double, 7> saved{20, -2, -22, 34, 24, 2, 22};
    EXPECT_EQ(b.s.SavedView, saved);
    EXPECT_DOUBLE_EQ(ZoomRatio(b.s), 1);
}

TEST_F(ViewFit, PortalFillsTheCanvasLessFortyPixelMargins)
{
    const int j1 = b.joint(0, 0), j2 = b.joint(0, 4), j3 = b.joint(6, 4), j4 = b.joint(6, 0);
    b.member(j1, j2);
    b.member(j2, j3);
    b.member(j3, j4);
    FitAndRedraw(b.s, host);
    // w = 6, h = 4: 600 / 6 = 100 and 4 · 100 = 400 is not above 400, so the width's scale stays.
    EXPECT_DOUBLE_EQ(b.s.ViewScale, 100);
    const PixelPosition corner = JointPixel(b.s, j3);
    EXPECT_EQ(corner.x, 640);
    EXPECT_EQ(corner.y, 40);
    const PixelPosition back = CanvasToModel(b.s, 640, 40);
    EXPECT_NEAR(back.x, 6, 1e-12);
    EXPECT_NEAR(back.y, 4, 1e-12);
}

TEST_F(ViewFit, BoxAlwaysReachesTheOriginAndFlatFramesTakeTenMetres)
{
    // All joints at negative X and Y: the box runs from (-10, -5) to (0, 0): 600/10 = 60, 5·60 = 300 < 400.
    const int a = b.joint(-10, -5), c = b.joint(-4, -5), d = b.joint(-4, -1);
    b.member(a, c);
    b.member(c, d);
    b.member(d, a);
    FitView(b.s);
    EXPECT_DOUBLE_EQ(b.s.ViewScale, 60);

    PlaneFrameBuilder flat;
    flat.s.CanvasWidth = 680;
    flat.s.CanvasHeight = 480;
    const int p = flat.joint(0, 0), q = flat.joint(20, 0), r = flat.joint(40, 0);
    flat.member(p, q);
    flat.member(q, r);
    flat.member(p, r);
    FitView(flat.s);
    // h = 0 becomes 10 m: 600 / 40 = 15, 10 · 15 = 150 fits.
    EXPECT_DOUBLE_EQ(flat.s.ViewScale, 15);
}

TEST_F(ViewFit, PrintingDrawsTheResultsViewEvenWithMomentsOn)
{
    const int left = b.joint(0, 4, 2);
    const int right = b.joint(6, 4, 3);
    const int m = b.member(left, right);
    b.memberLoad(m, 1, b.loadType(0, 2));
    b.runOk();
    b.s.ResultsMode = 1;
    b.s.ShowMoments = 1;
    b.s.PrintingDrawing = 1;
    FitAndRedraw(b.s, host);
    // The results view keeps the fitted scale; the moment diagram would fit itself.
    EXPECT_DOUBLE_EQ(b.s.ViewScale, 20);
    b.s.PrintingDrawing = 0;
    FitAndRedraw(b.s, host);
    EXPECT_NE(b.s.ViewScale, 20);
    EXPECT_DOUBLE_EQ(b.s.SavedView[0], 20);
}

TEST_F(ViewFit, CursorClipFollowsTheModeAndKeepsTheLastRectangleForOthers)
{
    b.s.ScreenPixels = {1280, 1024};
    ClipCursorToCanvas(b.s, host, 0);
    EXPECT_EQ(host.clips.back(), (PixelRect{0, 0, 1280, 1019}));
    ClipCursorToCanvas(b.s, host, 1);
    EXPECT_EQ(host.clips.back(), (PixelRect{50, 100, 690, 580}));
    ClipCursorToCanvas(b.s, host, 7);
    EXPECT_EQ(host.clips.back(), (PixelRect{50, 100, 690, 580}));
    EXPECT_EQ(b.s.CursorClipMode, 7);
}

TEST_F(ViewFit, OverviewHoldsEveryFifthPixelOfTheCanvas)
{
    const int j1 = b.joint(0, 0, 1), j2 = b.joint(0, 4), j3 = b.joint(6, 4), j4 = b.joint(6, 0, 2);
    b.member(j1, j2);
    b.member(j2, j3);
    b.member(j3, j4);
    FitAndRedraw(b.s, host);
    UpdateOverviewThumbnail(b.s, host);
    ASSERT_EQ(host.overviewShows, (std::vector<bool>{true, false}));
    int coloured = 0;
    for (int y = 0; y < 97; ++y)
        for (int x = 0; x < 137; ++x) {
            ASSERT_EQ(host.overview->pixel(x, y), host.pixel(5 * x, 5 * y)) << x << "," << y;
            if (host.overview->pixel(x, y) != 0) ++coloured;
        }
    EXPECT_GT(coloured, 0);
}

}  // namespace
}  // namespace kiv1
