// The moment diagram: its own fit, the span curve of a simply supported beam with its peak label
// wL²/8, the sides the moments are drawn on, and the labels' rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../analysis/plane_frame_builder.h"
#include "drawing_test_host.h"
#include "loaded_portal.h"
#include "older_file_with_a_free_end.h"
#include "planeframe/drawing/plane_drawing.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

using testing_support::BuildLoadedPortal;
using testing_support::DrawingTestHost;
using testing_support::OpenOlderFileWithAFreeEnd;
using testing_support::PixelOf;
using testing_support::PlaneFrameBuilder;

class MomentDiagram : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        b.s.CanvasWidth = 800;
        b.s.CanvasHeight = 600;
    }
    PlaneFrameBuilder b;
    DrawingTestHost host{805, 605};
};

// A simply supported beam of 6 m at Y = 4 under 2 t/m: M = wL²/8 = 9 t·m at 3 m.
TEST_F(MomentDiagram, SimplySupportedBeamPeaksAtWLSquaredOverEight)
{
    const int left = b.joint(0, 4, 2);
    const int right = b.joint(6, 4, 3);
    const int m = b.member(left, right);
    b.memberLoad(m, 1, b.loadType(0, 2));
    b.runOk();
    ASSERT_NEAR(b.element(1).SpanMoment[1], 9, 1e-5);
    b.s.ResultsMode = 1;
    b.s.ShowMoments = 1;
    b.s.CurrentLoadCase = 0;  // the unloaded entry shows loading 1
    DrawMomentDiagram(b.s, host);

    // Trial scale 1000 m per t·m puts the peak 9000 m below: ratio 2·9000/6 = 3000, so k = 1/3 m per
    // t·m and the peak lies 3 m below the beam. Span 6 m by 3 m: 600 / 6 = 100 pixels per metre
    // (3 · 100 = 300 fits in 400); origin 100 pixels from the left, Y = 0 at 100 pixels above the bottom.
    EXPECT_NEAR(b.s.ViewScale, 100, 1e-9);
    EXPECT_NEAR(b.s.ViewOrigin[0], 1, 1e-12);
    EXPECT_NEAR(b.s.ViewOrigin[1], 5, 1e-12);
    EXPECT_NEAR(b.s.ViewWindow[0], -1, 1e-12);
    EXPECT_NEAR(b.s.ViewWindow[1], 6, 1e-12);
    EXPECT_NEAR(b.s.ViewWindow[2], -5, 1e-12);
    EXPECT_NEAR(b.s.ViewWindow[3], 4, 1e-12);

    // Ends at (100, 100) and (700, 100); the inner control points at the quarter points, 9 t·m ×
    // 33.3 pixels per t·m = 300 pixels below the beam.
    ASSERT_EQ(host.main.beziers.size(), 1u);
    const std::array<CanvasPoint, 4> expected{CanvasPoint{100, 100}, CanvasPoint{250, 400}, CanvasPoint{550, 400},
                                              CanvasPoint{700, 100}};
    EXPECT_EQ(host.main.beziers[0], expected);
    // The curve's middle (t = 1/2) lies (100 + 3·400 + 3·400 + 100) / 8 = 325.
    EXPECT_EQ(host.pixel(400, 325), PixelOf(CanvasRgb(255, 255, 0)));
    // Element line in light cyan.
    EXPECT_EQ(host.pixel(300, 100), PixelOf(CanvasRgb(0, 255, 255)));

    // The peak's label reads 9, in light red, above the curve's middle.
    const testing_support::DrawnText* label = host.main.findText("9");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 390);
    EXPECT_EQ(label->y, 234);
    EXPECT_EQ(label->colour, CanvasRgb(255, 0, 0));
    // Pinned and roller supports in magenta.
    EXPECT_EQ(host.pixel(100, 104), PixelOf(CanvasRgb(128, 0, 128)));
    EXPECT_EQ(host.pixel(700, 106), PixelOf(CanvasRgb(128, 0, 128)));
}

// The same beam on the ground (Y = 0): its sagging diagram hangs 3 m below Y = 0, so the fit lifts Y = 0
// by those 3 m (300 pixels) above the 100-pixel bottom margin: Oy = 500 / 100 - 3 = 2, the beam on row 200,
// the curve's inner control points on row 200 + 300 = 500, the canvas's last row but 100.
TEST_F(MomentDiagram, ABeamOnTheGroundKeepsItsDiagramOnTheCanvas)
{
    const int m = b.member(b.joint(0, 0, 2), b.joint(6, 0, 3));
    b.memberLoad(m, 1, b.loadType(0, 2));
    b.runOk();
    b.s.ResultsMode = 1;
    b.s.ShowMoments = 1;
    b.s.CurrentLoadCase = 1;
    FitAndRedraw(b.s, host);
    EXPECT_NEAR(b.s.ViewScale, 100, 1e-9);
    EXPECT_NEAR(b.s.ViewOrigin[1], 2, 1e-9);
    ASSERT_EQ(host.main.beziers.size(), 1u);
    EXPECT_EQ(host.main.beziers[0][0].y, 200);
    EXPECT_EQ(host.main.beziers[0][1].y, 500);
    EXPECT_EQ(host.main.beziers[0][2].y, 500);

    // A pan of 1 m to the right and a redraw, as the pan and the wheel redraw: the diagram follows the view
    // instead of fitting itself back, its ends 100 pixels further right.
    b.s.ViewOrigin[0] += 1;
    RedrawCurrentMode(b.s, host);
    EXPECT_NEAR(b.s.ViewOrigin[0], 2, 1e-9);
    ASSERT_EQ(host.main.beziers.size(), 2u);
    EXPECT_EQ(host.main.beziers.back()[0].x, 200);
    EXPECT_EQ(host.main.beziers.back()[3].x, 800);
    // Zoom all (a fit) brings it back.
    FitAndRedraw(b.s, host);
    EXPECT_EQ(host.main.beziers.back()[0].x, 100);
}

// One element from (0, 0) to (6, 0) with end and span moments set by hand.
class HandMoments : public MomentDiagram {
protected:
    void element(float mi, float mj, float span, float at, bool spanLoad)
    {
        const int left = b.joint(0, 0);
        const int right = b.joint(6, 0);
        const int m = b.member(left, right);
        if (spanLoad) b.memberLoad(m, 1, b.loadType(0, 1));
        PlaneAnalysisElementRecord& e = b.s.PlaneAnalysisElementTable[1];
        e.Member = 1;
        e.JointI = 1;
        e.JointJ = 2;
        e.MomentI[1] = mi;
        e.MomentJ[1] = mj;
        e.SpanMoment[1] = span;
        e.SpanMomentAt[1] = at;
        b.s.AnalysisElementCount = 1;
        b.s.CurrentLoadCase = 1;
    }
};

TEST_F(HandMoments, FixedEndedBeamHasEndOrdinatesAboveAndSpanBelow)
{
    element(6, -6, 3, 3, true);
    DrawMomentDiagram(b.s, host);
    ASSERT_EQ(host.main.beziers.size(), 1u);
    const auto& curve = host.main.beziers[0];
    const PixelPosition ei = JointPixel(b.s, 1), ej = JointPixel(b.s, 2);
    EXPECT_LT(curve[0].y, ei.y);
    EXPECT_LT(curve[3].y, ej.y);
    EXPECT_GT(curve[1].y, ei.y);
    EXPECT_GT(curve[2].y, ej.y);
    EXPECT_NE(host.main.findText("6"), nullptr);
    EXPECT_NE(host.main.findText("-6"), nullptr);
    EXPECT_NE(host.main.findText("3"), nullptr);
}

TEST_F(HandMoments, LabelsRoundDownToHundredthsInTheMomentUnit)
{
    element(-1.235f, 0.05f, 0, 0, false);
    DrawMomentDiagram(b.s, host);
    EXPECT_NE(host.main.findText("-1.24"), nullptr);
    EXPECT_EQ(host.main.findText(".05"), nullptr);  // exactly 0.05 gets no label
    EXPECT_EQ(host.main.findText(".04"), nullptr);
    b.s.MomentUnitFactor = 10;
    DrawMomentDiagram(b.s, host);
    EXPECT_NE(host.main.findText("-12.4"), nullptr);
}

TEST_F(HandMoments, ZeroMomentsWithoutSpanLoadDrawOnlyTheElement)
{
    element(0, 0, 0, 0, false);
    DrawMomentDiagram(b.s, host);
    EXPECT_TRUE(host.main.beziers.empty());
    for (const auto& t : host.main.texts) EXPECT_TRUE(t.text == "1" || t.text == "2") << t.text;
}

// A floating beam on a bed (5000 t/m³, width 1 m, EI 1756 t·m², λ = 0.9185 1/m) of 12 m in two members joined at
// 4 m, 20 t down at its end joint 1, no span load: the bed bends both members (about −0.3224·P/λ = −7.02 tm at
// π/4λ = 0.855 m in the first; in the second the next wave, +P/λ·e^−5π/4·sin(π/4) = +0.30 tm at 5π/4λ = 4.28 m
// from the end), so each is drawn as a curve through its span moment, labelled, not as a straight line
// between its end moments.
TEST_F(MomentDiagram, AnUnloadedMemberOnABedIsDrawnCurvedThroughItsSpanMoment)
{
    b.s.SubgradeModulus = 5000;
    const double ix = 1756.0 * 1e8 / b.s.ElasticModulus;
    const int left = b.joint(0, 0), inner = b.joint(4, 0), right = b.joint(12, 0), anchor = b.joint(13, 0, 2);
    b.member(left, inner, 0, 0, 2000, ix, 1);
    b.member(inner, right, 0, 0, 2000, ix, 1);
    b.member(right, anchor, 0, 0, 10, 0);
    b.jointLoad(left, 1, 0, 0, 20);
    b.runOk();
    const PlaneAnalysisElementRecord& first = b.element(1);
    ASSERT_EQ(first.Member, 1);
    EXPECT_NEAR(first.SpanMoment[1], -7.02, 0.01);
    EXPECT_NEAR(first.SpanMomentAt[1], 0.855, 0.001);
    b.s.ResultsMode = 1;
    b.s.ShowMoments = 1;
    b.s.CurrentLoadCase = 1;
    DrawMomentDiagram(b.s, host);
    const platform::Surface& picture = host.main.image.surface();
    gallery::save(picture, "kiv1_moment_diagram_unloaded_bed_beam");

    // One curve per member on the bed (the bar has no moments and no curve), each from its end ordinates
    // through control points on the side of its span moment: the first hogging, above the beam (a smaller
    // row), the second sagging, below it.
    int curves = 0;
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e)
        if (b.element(e).SpanMoment[1] != 0) ++curves;
    EXPECT_EQ(curves, 2);
    EXPECT_NEAR(b.element(2).SpanMoment[1], 0.30, 0.01);
    ASSERT_EQ(host.main.beziers.size(), 2u);
    const double beamRow = JointPixel(b.s, left).y;
    EXPECT_LT(host.main.beziers[0][1].y, beamRow);
    EXPECT_LT(host.main.beziers[0][2].y, beamRow);
    EXPECT_GT(host.main.beziers[1][1].y, beamRow);
    EXPECT_GT(host.main.beziers[1][2].y, beamRow);
    // The first curve starts at joint 1 (no moment there) and turns up to the span moment.
    EXPECT_EQ(host.main.beziers[0][0].x, static_cast<int>(std::lround(JointPixel(b.s, left).x)));
    EXPECT_NEAR(host.main.beziers[0][0].y, beamRow, 1);
    EXPECT_NE(host.main.findText("-7.02"), nullptr);
    EXPECT_NE(host.main.findText(".3"), nullptr);
    picture_checks::expectNotBlank(picture, "kiv1_moment_diagram_unloaded_bed_beam");
}

TEST_F(MomentDiagram, NoElementsDrawsOnlyTheJoints)
{
    b.joint(0, 0, 1);
    DrawMomentDiagram(b.s, host);
    // The extent stays at 1000 / -1000: xr = vr = 2000; 600 / 2000 = 0.3 is too large for the height
    // (2000 · 0.3 > 400), so the scale is 400 / 2000.
    EXPECT_NEAR(b.s.ViewScale, 0.2, 1e-12);
    EXPECT_NE(host.main.findText("1"), nullptr);
}

TEST_F(MomentDiagram, GalleryPicture)
{
    BuildLoadedPortal(b);
    b.s.ResultsMode = 1;
    b.s.ShowMoments = 1;
    b.s.CurrentLoadCase = 1;
    FitAndRedraw(b.s, host);
    const platform::Surface& picture = host.main.image.surface();
    gallery::save(picture, "kiv1_moment_diagram");
    picture_checks::expectNotBlank(picture, "kiv1_moment_diagram");
    // The beam's element line in light cyan from joint 2 to joint 3, the curves in light yellow, the
    // pinned feet of joints 1 and 4 in magenta.
    const PixelPosition j1 = JointPixel(b.s, 1), j2 = JointPixel(b.s, 2), j3 = JointPixel(b.s, 3), j4 = JointPixel(b.s, 4);
    const int beamRow = static_cast<int>(j2.y);
    const int beamLength = static_cast<int>(j3.x - j2.x);
    EXPECT_GT(picture_checks::count(picture, {static_cast<int>(j2.x), beamRow, static_cast<int>(j3.x), beamRow + 1},
                                    static_cast<platform::Colour>(PixelOf(CanvasRgb(0, 255, 255)))),
              beamLength / 2);
    EXPECT_GT(picture_checks::count(picture, picture_checks::whole(picture), static_cast<platform::Colour>(PixelOf(CanvasRgb(255, 255, 0)))),
              100);
    for (const PixelPosition& foot : {j1, j4}) {
        const platform::Rect near{static_cast<int>(foot.x) - 8, static_cast<int>(foot.y) - 2, static_cast<int>(foot.x) + 9,
                                  static_cast<int>(foot.y) + 10};
        EXPECT_GT(picture_checks::count(picture, near, static_cast<platform::Colour>(PixelOf(CanvasRgb(128, 0, 128)))), 0)
            << foot.x << ", " << foot.y;
    }
    testing_support::ExpectTextsShown(host.main, "kiv1_moment_diagram");
}

// A file of an earlier version keeps the automatic pinned support its joint-table upkeep gave the free
// end (end code 3) of an arm: joint 3 holds "2,0" (support 2, not typed). The run holds that end by
// nothing, and the moment diagram draws no support there, as the data-input view and the deformed shape
// do not; the same support typed by the user ("2,1") holds the end and is drawn. The frame: columns
// 1 (0, 0) - 2 (0, 4) and 4 (3, 0) - 5 (3, 4), fixed at their feet, and an arm 2 - 3 (6, 4) through
// joint 5, with end code 3 at joint 3, loaded by 1 t/m (load type 1).
TEST_F(MomentDiagram, AFreeEndIsDrawnWithoutTheAutomaticSupportAnOlderFileGaveIt)
{
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("planeframe_drawing_scratch");
    const platform::Colour supportColour = static_cast<platform::Colour>(PixelOf(CanvasRgb(128, 0, 128)));
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed support" : "automatic support of an older file");
        PlaneFrameBuilder read;
        ASSERT_NO_FATAL_FAILURE(OpenOlderFileWithAFreeEnd(read, folder, typed, true));
        read.runOk();
        // The arm's 3 m overhang beyond joint 5 under 1 t/m: 1 · 3² / 2 = 4.5 t·m at joint 5, whichever
        // way the support is held (a pin at the end of an axial-only arm takes no load across it).
        bool overhangFound = false;
        for (int e = 1; e <= read.s.AnalysisElementCount; ++e) {
            const PlaneAnalysisElementRecord& element = read.s.PlaneAnalysisElementTable[e];
            if (element.JointI == 5 && element.JointJ == 3) {
                overhangFound = true;
                EXPECT_NEAR(std::fabs(element.MomentI[1]), 4.5, 1e-4);
                EXPECT_NEAR(element.MomentJ[1], 0, 1e-4);
            }
        }
        EXPECT_TRUE(overhangFound);
        read.s.CanvasWidth = 800;
        read.s.CanvasHeight = 600;
        read.s.ResultsMode = 1;
        read.s.ShowMoments = 1;
        read.s.CurrentLoadCase = 1;
        DrawingTestHost drawn{805, 605};
        DrawMomentDiagram(read.s, drawn);
        const platform::Surface& picture = drawn.main.image.surface();
        gallery::save(picture, typed ? "kiv1_moment_diagram_typed_support_at_free_end" : "kiv1_moment_diagram_free_end");
        const auto supportNear = [&](int joint) {
            const PixelPosition at = JointPixel(read.s, joint);
            const platform::Rect near{static_cast<int>(at.x) - 8, static_cast<int>(at.y) - 8, static_cast<int>(at.x) + 9,
                                      static_cast<int>(at.y) + 10};
            return picture_checks::count(picture, near, supportColour) > 0;
        };
        EXPECT_EQ(supportNear(3), typed);
        // The fixed feet are drawn either way.
        EXPECT_TRUE(supportNear(1));
        EXPECT_TRUE(supportNear(4));
    }
}

}  // namespace
}  // namespace kiv1
