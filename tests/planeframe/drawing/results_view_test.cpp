// The results view: the deformed shape at the drawing scale, free ends where their members carry them, the member
// drawing, and what reaches the printed page.

#include <gtest/gtest.h>

#include <cmath>

#include "../analysis/plane_frame_builder.h"
#include "drawing_test_host.h"
#include "loaded_portal.h"
#include "planeframe/drawing/plane_drawing.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

namespace kiv1 {
namespace {

using testing_support::BuildLoadedPortal;
using testing_support::DrawingTestHost;
using testing_support::PixelOf;
using testing_support::PlaneFrameBuilder;
using testing_support::RecordingPrintTarget;

// Two cantilevers under the same tip load, 4 m and 3 m long, on a 680 × 480 canvas. With two members
// the fit takes the box 30 m × 10 m: 20 pixels per metre, origin at pixel (40, 440).
class ResultsView : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        b.s.CanvasWidth = 680;
        b.s.CanvasHeight = 480;
        rootA = b.joint(0, 0, 1);
        tipA = b.joint(4, 0);
        rootB = b.joint(0, 3, 1);
        tipB = b.joint(3, 3);
        b.member(rootA, tipA);
        b.member(rootB, tipB);
        b.jointLoad(tipA, 1, 0, 0, P);
        b.jointLoad(tipB, 1, 0, 0, P);
        b.runOk();
        b.s.ResultsMode = 1;
        b.s.ShowDisplacements = 1;
        b.s.ShowMoments = 0;
        b.s.CurrentLoadCase = 1;
    }
    // The deformed shape (and not the moments) fitted to the canvas and drawn.
    void DrawDeformedShape()
    {
        b.s.ShowDisplacements = 1;
        b.s.ShowMoments = 0;
        FitAndRedraw(b.s, host);
    }
    const std::array<CanvasPoint, 4>& curveOf(int element) const
    {
        return host.main.beziers.at(static_cast<std::size_t>(element - 1));
    }

    const double P = 2;
    int rootA = 0, tipA = 0, rootB = 0, tipB = 0;
    PlaneFrameBuilder b;
    DrawingTestHost host{685, 485};
};

TEST_F(ResultsView, CantileverTipsLieWhereTheirDeflectionsPutThemAtTheDrawingScale)
{
    // δ = PL³/3EI: the larger tip deflection (4 m) is drawn 30 pixels long, the 3 m tip
    // 30·(3/4)³ = 12.66 pixels. Tip A at (120, 440) moves to (120, 470), tip B at (100, 380) to (100, 392.66).
    const double EI = b.EI();
    ASSERT_NEAR(b.displacement(tipA).y, P * 64 / (3 * EI), 1e-9);
    FitAndRedraw(b.s, host);
    ASSERT_EQ(host.main.beziers.size(), 2u);
    EXPECT_EQ(curveOf(1)[0], (CanvasPoint{40, 440}));
    EXPECT_EQ(curveOf(1)[3], (CanvasPoint{120, 470}));
    EXPECT_EQ(curveOf(2)[0], (CanvasPoint{40, 380}));
    EXPECT_EQ(curveOf(2)[3], (CanvasPoint{100, 393}));
    // The joint number follows its joint: tip A's number at (124, 470), its text cell 6 pixels higher.
    const testing_support::DrawnText* two = host.main.findText("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, 124);
    EXPECT_EQ(two->y, 464);
    // The curve is drawn in light yellow; the undeformed element dashed in light blue.
    EXPECT_EQ(host.pixel(50, 440), PixelOf(CanvasRgb(0, 0, 255)));
    int yellow = 0;
    for (int y = 440; y <= 470; ++y)
        if (host.pixel(119, y) == PixelOf(CanvasRgb(255, 255, 0))) ++yellow;
    EXPECT_GT(yellow, 0);
}

TEST_F(ResultsView, AFreeEndIsDrawnWhereItsMemberCarriesIt)
{
    // Tip B becomes a free end (end code 3, left out of the analysis) under q = 2 t/m instead of its
    // tip load: qL⁴/8EI = 20.25/EI against tip A's PL³/3EI = 42.67/EI, so tip B is drawn
    // 30·20.25/42.67 = 14.24 pixels below (100, 380), and its number goes with it.
    b.s.PlaneJointLoadTable[tipB].Py[1] = 0;
    b.s.PlaneMemberTable[2].HingeJ = 3;
    b.memberLoad(2, 1, b.loadType(0, 2));
    b.runOk();
    ASSERT_EQ(b.element(2).SolverJointJ, 0);
    ASSERT_NEAR(b.displacement(tipB).y, 2 * 81 / (8 * b.EI()), 1e-9);
    DrawDeformedShape();
    ASSERT_EQ(host.main.beziers.size(), 2u);
    EXPECT_EQ(curveOf(1)[3], (CanvasPoint{120, 470}));
    EXPECT_EQ(curveOf(2)[0], (CanvasPoint{40, 380}));
    EXPECT_EQ(curveOf(2)[3], (CanvasPoint{100, 394}));
    const testing_support::DrawnText* four = host.main.findText("4");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->x, 104);
    EXPECT_NEAR(four->y, 394 - 6, 1);
}

TEST_F(ResultsView, AFreeEndThatMovesMostSetsTheScale)
{
    // Tip B, a free end, under q = 10 t/m: qL⁴/8EI = 101.25/EI beats tip A's PL³/3EI = 42.67/EI, so tip B
    // is drawn 30 pixels below (100, 380) and tip A 30·42.67/101.25 = 12.64 pixels below (120, 440).
    b.s.PlaneJointLoadTable[tipB].Py[1] = 0;
    b.s.PlaneMemberTable[2].HingeJ = 3;
    b.memberLoad(2, 1, b.loadType(0, 10));
    b.runOk();
    ASSERT_NEAR(b.displacement(tipB).y, 10 * 81 / (8 * b.EI()), 1e-9);
    DrawDeformedShape();
    ASSERT_EQ(host.main.beziers.size(), 2u);
    EXPECT_EQ(curveOf(2)[3], (CanvasPoint{100, 410}));
    EXPECT_EQ(curveOf(1)[3], (CanvasPoint{120, 453}));
}

TEST_F(ResultsView, AFreeEndIsDrawnWithoutTheAutomaticSupportAnOlderFileGaveIt)
{
    // Tip B, a free end (end code 3), holds the automatic pinned support an older joint-table upkeep
    // stored (Support 2, SupportChanged 0). The analysis holds no such joint, so the deformed shape
    // shows no support circle at it; the same support typed by the user is drawn.
    b.s.PlaneJointLoadTable[tipB].Py[1] = 0;
    b.s.PlaneMemberTable[2].HingeJ = 3;
    b.memberLoad(2, 1, b.loadType(0, 2));
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed support" : "automatic support");
        b.s.PlaneJointTable[tipB].Support = 2;
        b.s.PlaneJointTable[tipB].SupportChanged = typed ? 1 : 0;
        b.runOk();
        ASSERT_EQ(b.element(2).SolverJointJ == 0, !typed);
        RecordingPrintTarget page;
        b.s.DrawingPrintTarget = &page;
        b.s.PrintingDrawing = 1;
        DrawDeformedShape();
        b.s.DrawingPrintTarget = nullptr;
        b.s.PrintingDrawing = 0;
        // A pinned support is a circle of radius 3 pixels: 0.75 mm on the page.
        EXPECT_EQ(page.circles.size(), typed ? 1u : 0u);
    }
}

TEST_F(ResultsView, NoTranslationsGiveStraightChordsOnTheUndeformedLines)
{
    b.s.CurrentLoadCase = 2;  // nothing loads case 2
    FitAndRedraw(b.s, host);
    ASSERT_EQ(host.main.beziers.size(), 2u);
    EXPECT_EQ(curveOf(1)[0], (CanvasPoint{40, 440}));
    EXPECT_EQ(curveOf(1)[1], (CanvasPoint{60, 440}));
    EXPECT_EQ(curveOf(1)[2], (CanvasPoint{100, 440}));
    EXPECT_EQ(curveOf(1)[3], (CanvasPoint{120, 440}));
}

TEST_F(ResultsView, HoverPicksNothingOnTheDeformedShapeAndElementsOtherwise)
{
    FitAndRedraw(b.s, host);
    ShowElementLabel(b.s, 2, 0.1);
    EXPECT_EQ(b.s.HoverKind, 0);
    b.s.ShowDisplacements = 0;
    ShowCoordinateLabel(b.s, 2, 0.1);
    EXPECT_EQ(b.s.HoverKind, 1);
    EXPECT_EQ(b.s.CurrentRecord, 1);
    EXPECT_EQ(b.s.CursorLabel, "M1 (1-2)");
}

TEST_F(ResultsView, PrintedDrawingCarriesMembersJointsAndSupportsInPageMillimetres)
{
    RecordingPrintTarget page;
    b.s.DrawingPrintTarget = &page;
    b.s.PrintingDrawing = 1;
    b.s.ShowDisplacements = 0;
    b.s.ShowMoments = 1;
    FitAndRedraw(b.s, host);
    // The centre line of member 1 from (40, 440) to (120, 440) at 0.25 mm per pixel from (10, 20) mm.
    ASSERT_FALSE(page.figures.empty());
    const RecordingPrintTarget::Figure& centre = page.figures.front();
    EXPECT_DOUBLE_EQ(centre.x1, 20);
    EXPECT_DOUBLE_EQ(centre.y1, 130);
    EXPECT_DOUBLE_EQ(centre.x2, 40);
    EXPECT_DOUBLE_EQ(centre.y2, 130);
    EXPECT_EQ(centre.colour, 12);
    EXPECT_EQ(centre.kind, -1);
    EXPECT_EQ(centre.style, 3);
    // Fixed joint 1: a black filled square from (37, 437) to (43, 443) pixels.
    bool square = false;
    for (const auto& f : page.figures)
        if (f.kind == 0 && f.x1 == 10 + 0.25 * 37 && f.y1 == 20 + 0.25 * 437 && f.x2 == 10 + 0.25 * 43) square = true;
    EXPECT_TRUE(square);
    // Joint numbers in black, 0.3 mm higher than their canvas place maps to; no grid, axes or marks.
    ASSERT_EQ(page.texts.size(), 4u);
    EXPECT_EQ(page.texts[0].text, "1");
    EXPECT_EQ(page.texts[0].colour, 0);
    // Joint 1's number: (44, 440) lies on the red centre line, (40, 436) on the light grey end line
    // across the member's default ±1000 mm band, which counts as free: page (10 + 10, 20 + 109 − 0.3).
    EXPECT_DOUBLE_EQ(page.texts[0].x, 20);
    EXPECT_DOUBLE_EQ(page.texts[0].y, 128.7);
    for (const auto& f : page.figures) EXPECT_NE(f.kind, 8) << "division mark printed";
    b.s.DrawingPrintTarget = nullptr;
}

TEST_F(ResultsView, GalleryPicture)
{
    PlaneFrameBuilder portal;
    portal.s.CanvasWidth = 680;
    portal.s.CanvasHeight = 480;
    BuildLoadedPortal(portal);
    portal.s.ResultsMode = 1;
    portal.s.ShowDisplacements = 1;
    portal.s.ShowMoments = 0;
    portal.s.CurrentLoadCase = 1;
    FitAndRedraw(portal.s, host);
    const platform::Surface& picture = host.main.image.surface();
    gallery::save(picture, "kiv1_results_view");
    picture_checks::expectNotBlank(picture, "kiv1_results_view");
    // The beam between joints 2 and 3 shows dashed in light blue where it stood; the deformed members in
    // light yellow near the frame.
    const PixelPosition j2 = JointPixel(portal.s, 2), j3 = JointPixel(portal.s, 3), j1 = JointPixel(portal.s, 1);
    const int beamRow = static_cast<int>(j2.y);
    EXPECT_GT(picture_checks::count(picture, {static_cast<int>(j2.x) + 5, beamRow, static_cast<int>(j3.x) - 5, beamRow + 1},
                                    static_cast<platform::Colour>(PixelOf(CanvasRgb(0, 0, 255)))),
              0);
    const platform::Rect frame{static_cast<int>(j2.x) - 40, beamRow - 40, static_cast<int>(j3.x) + 40, static_cast<int>(j1.y) + 40};
    EXPECT_GT(picture_checks::count(picture, frame, static_cast<platform::Colour>(PixelOf(CanvasRgb(255, 255, 0)))), 100);
    testing_support::ExpectTextsShown(host.main, "kiv1_results_view");
}

}  // namespace
}  // namespace kiv1
