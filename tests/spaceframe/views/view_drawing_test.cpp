// The drawings of the plan and section views on small models: the pixels that carry meaning, and the
// faults mended in them.

#include "platform/qt/surface.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/view_viewport.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace kiv3d {
namespace {

using platform::Colour;
using platform::rgb;
using testing::ViewModel;

constexpr int kWidth = 600, kHeight = 400;

// A portal frame in the plane y = 0: fixed and pinned feet, 4 m columns, a 6 m beam; plan level 4 m.
class PortalDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        foot1 = m.Joint(0, 0, 0, 1);
        top1 = m.Joint(0, 0, 4);
        top2 = m.Joint(6, 0, 4);
        foot2 = m.Joint(6, 0, 0, 2);
        column1 = m.Member(foot1, top1);
        beam = m.Member(top1, top2);
        column2 = m.Member(top2, foot2);
        s.SectionPlane[1] = {0, 0, 0, 4};
        s.SectionPlane[2] = {0, 6, 0, 4};
        m.ElementsFromMembers();
    }

    // Whether any pixel of the column x between rows y1 and y2 has colour c.
    bool ColumnHas(int x, int y1, int y2, Colour c) const
    {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            if (canvas.pixel(x, y) == c) return true;
        return false;
    }
    bool RowHas(int y, int x1, int x2, Colour c) const
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if (canvas.pixel(x, y) == c) return true;
        return false;
    }
    int PlanX(double x) const { return static_cast<int>(std::floor(PixelX(s.PlanViewport, x))); }
    int PlanY(double y) const { return static_cast<int>(std::floor(PixelY(s.PlanViewport, y))); }
    int SecX(double h) const { return static_cast<int>(std::floor(PixelX(s.SectionViewport, h))); }
    int SecY(double z) const { return static_cast<int>(std::floor(PixelY(s.SectionViewport, z))); }

    ViewModel m;
    ProgramState& s = *m.state;
    platform::Surface canvas{kWidth, kHeight, 0};
    int foot1 = 0, top1 = 0, top2 = 0, foot2 = 0, column1 = 0, beam = 0, column2 = 0;
};

TEST_F(PortalDrawingTest, PlanShowsTheAxesTheBeamsFootprintAndTheColumnsAsSections)
{
    PlanZoomAll(m.context, canvas);
    // The x axis runs from the origin to the right edge in palette 4, beyond the beam's end.
    EXPECT_EQ(canvas.pixel(kWidth - 5, static_cast<int>(PixelY(s.PlanViewport, 0))), rgb(128, 0, 0));
    // The beam's footprint: the 150 mm flange is filled across the beam's middle.
    const int mid = PlanX(3), row = PlanY(0);
    EXPECT_TRUE(ColumnHas(mid, row - 8, row + 8, rgb(56, 84, 146)));
    EXPECT_EQ(s.MemberTable[beam].PlanDrawState, 1);
    // The columns' tops lie in the band: each is drawn as its cross-section.
    EXPECT_EQ(s.MemberTable[column1].PlanDrawState, 2);
    // The steep section's outline or fill around the column's plan position.
    bool section = false;
    for (int x = PlanX(6) - 15; x <= PlanX(6) + 15; ++x)
        section = section || ColumnHas(x, row - 8, row + 8, rgb(240, 240, 140)) || ColumnHas(x, row - 8, row + 8, rgb(200, 200, 100));
    EXPECT_TRUE(section);
    // A selected member is filled in palette 13.
    s.MemberTable[beam].Selected = 1;
    PlanRedraw(m.context, canvas);
    EXPECT_TRUE(ColumnHas(mid, row - 8, row + 8, rgb(255, 0, 255)));
    EXPECT_TRUE(m.host.modeEnabled[1]);
}

TEST_F(PortalDrawingTest, PlanDrawsASelectedJointInTheBandAsARedDisc)
{
    s.JointTable[top1].Selected = 1;
    s.JointTable[foot1].Selected = 1;  // below the band
    s.PlanViewport = {};
    PlanZoomAll(m.context, canvas);
    s.MemberCount = 0;  // only the joints
    PlanRedraw(m.context, canvas);
    EXPECT_EQ(canvas.pixel(PlanX(0), PlanY(0)), rgb(255, 0, 0));
    EXPECT_FALSE(m.host.modeEnabled[1]);  // no member: no analysis
}

TEST_F(PortalDrawingTest, UnknownSectionGetsNoWidthFromThePreviousMember)
{
    // A second beam of a section the library does not know, drawn after the IPE300 beam.
    const int a = m.Joint(0, 3, 4), b = m.Joint(6, 3, 4);
    m.Member(a, b, "NOSUCH");
    PlanZoomAll(m.context, canvas);
    const int mid = PlanX(3), row = PlanY(3);
    EXPECT_TRUE(ColumnHas(PlanX(3), PlanY(0) - 8, PlanY(0) + 8, rgb(56, 84, 146)));
    EXPECT_FALSE(ColumnHas(mid, row - 8, row + 8, rgb(56, 84, 146)));  // no footprint fill
    EXPECT_TRUE(ColumnHas(mid, row - 1, row + 1, rgb(192, 192, 255)));  // its axis line
}

TEST_F(PortalDrawingTest, SectionShowsAFixedSupportBoxAndAGroundLine)
{
    SectionZoomAll(m.context, canvas);
    EXPECT_EQ(s.SectionOrientation[0], 1.0f);
    const double scale = s.SectionViewport.Scale;
    const int hp = SecX(0), zp = SecY(0) + 2;
    const int a = static_cast<int>(0.2 * scale), b = static_cast<int>(0.1 * scale);
    // The green box 0.4 m wide and 0.1 m high under the joint; the ground line 0.8 m wide at its foot.
    EXPECT_EQ(canvas.pixel(hp + a - 2, zp + b / 2), rgb(100, 200, 20));
    EXPECT_EQ(canvas.pixel(hp - a + 2, zp + b / 2), rgb(100, 200, 20));
    EXPECT_NE(canvas.pixel(hp + a + 3, zp + b / 2), rgb(100, 200, 20));
    EXPECT_TRUE(RowHas(SecY(0) + 2 + static_cast<int>(std::nearbyint(0.1 * scale)), hp + a + 2, hp + 2 * a - 2,
                       rgb(150, 250, 50)));
    // The beam's strip between the columns, and its dash-dot axis in palette 12.
    EXPECT_TRUE(ColumnHas(SecX(3), SecY(4) - 20, SecY(4) + 20, rgb(56, 84, 146)));
    EXPECT_TRUE(RowHas(SecY(4), SecX(1), SecX(2), rgb(255, 0, 0)));
}

TEST_F(PortalDrawingTest, JointNumberMovesAboveWhenItsRightPlaceIsTaken)
{
    // White pixels' bounding box of the number 7 drawn at a free place and at a place whose right is taken.
    const auto box = [&](bool takeRight) {
        platform::Surface c(200, 200, 0);
        if (takeRight) c.setPixel(104, 100, rgb(0, 0, 192));
        DrawJointNumber(m.context, c, 7, 100, 100, 15, 10);
        int left = 1000, top = 1000;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (c.pixel(x, y) == rgb(255, 255, 255)) left = std::min(left, x), top = std::min(top, y);
        return std::pair{left, top};
    };
    const auto [freeLeft, freeTop] = box(false);
    const auto [movedLeft, movedTop] = box(true);
    ASSERT_LT(freeLeft, 1000);
    EXPECT_EQ(freeLeft - movedLeft, 4);  // (x + 4, y) became (x, y - 4)
    EXPECT_EQ(freeTop - movedTop, 4);
}

TEST_F(PortalDrawingTest, SectionDrawsNothingBeforeItsFirstZoomAll)
{
    canvas.fillRect({0, 0, kWidth, kHeight}, rgb(1, 2, 3));
    SectionRedraw(m.context, canvas);
    EXPECT_EQ(canvas.pixel(10, 10), rgb(1, 2, 3));
}

TEST_F(PortalDrawingTest, LoadSymbolsOfTheCurrentCaseOnly)
{
    m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 6);
    SectionZoomAll(m.context, canvas);
    // The trapezoid stands over the beam; merged with the black canvas it shows its own fill.
    const int top = SecY(4) - 20;
    EXPECT_TRUE(ColumnHas(SecX(3), top - 60, top, rgb(200, 200, 0)));
    s.CurrentLoadCase = 0;
    SectionRedraw(m.context, canvas);
    EXPECT_FALSE(ColumnHas(SecX(3), top - 60, top, rgb(200, 200, 0)));
}

// Results: the beam's elements turning, hand-made result files.
class PortalResultsTest : public PortalDrawingTest {
protected:
    void SetUp() override
    {
        PortalDrawingTest::SetUp();
        s.ResultsMode = 1;
        folder = test_support::ScratchFolderOfThisTest("views_scratch");
    }
    std::filesystem::path folder;
};

TEST_F(PortalResultsTest, DeformedShapeIsDrawnOverTheDashedElements)
{
    JointDisplacementRecord sway;
    sway.Values = {0.01, 0, 0, 0, 0, 0};  // the tops sway 10 mm along X
    m.WriteResults(folder, {{}, sway, sway, {}}, {{}, {}, {}});
    s.ShowDisplacements = 1;
    SectionZoomAll(m.context, canvas);
    // Largest translation 0.01 m drawn 0.5 m long: factor 50.
    EXPECT_FLOAT_EQ(s.DisplacementFactor, 50);
    // The beam's curve is the beam moved 0.5 m to the right, in palette 14.
    EXPECT_TRUE(RowHas(SecY(4), SecX(6) + 2, SecX(6.5) - 2, rgb(255, 255, 0)));
}

TEST_F(PortalResultsTest, DeformedShapeScaleOfZeroDrawsNoDeformedShape)
{
    JointDisplacementRecord sway;
    sway.Values = {0.01, 0, 0, 0, 0, 0};
    m.WriteResults(folder, {{}, sway, sway, {}}, {{}, {}, {}});
    s.ShowDisplacements = 1;
    s.DisplacementScale[1] = 0;
    SectionZoomAll(m.context, canvas);
    EXPECT_EQ(s.DisplacementFactor, 0);
    EXPECT_FALSE(ColumnHas(SecX(3), 0, kHeight - 1, rgb(255, 255, 0)));
    EXPECT_TRUE(RowHas(SecY(4), SecX(1), SecX(5), rgb(0, 0, 255)));  // the dashed elements stay
}

TEST_F(PortalResultsTest, ClosedResultFilesDrawTheProfileStripsInstead)
{
    s.ShowDisplacements = 1;  // the report driver may call with the switch still on
    SectionZoomAll(m.context, canvas);
    EXPECT_EQ(s.DisplacementFactor, 0);
    EXPECT_FALSE(RowHas(SecY(4), 0, kWidth - 1, rgb(0, 0, 255)) && !RowHas(SecY(4), 0, kWidth - 1, rgb(0, 255, 255)));
    EXPECT_TRUE(RowHas(SecY(4), SecX(1), SecX(5), rgb(255, 0, 0)));  // the member axis of the strip
}

TEST_F(PortalResultsTest, ResultsOfAModelChangedAfterTheRunAreNotDrawn)
{
    JointDisplacementRecord sway;
    sway.Values = {0.01, 0, 0, 0, 0, 0};
    m.WriteResults(folder, {{}, sway, sway, {}}, {{}, {}, {}});
    // A joint and a member added after the run: the files hold four joints and three elements.
    m.Member(top2, m.Joint(9, 0, 4));
    m.ElementsFromMembers();
    s.ShowDisplacements = 1;
    SectionZoomAll(m.context, canvas);
    EXPECT_EQ(s.DisplacementFactor, 0);
    EXPECT_FALSE(RowHas(SecY(4), SecX(6) + 2, kWidth - 1, rgb(255, 255, 0)));
    s.ShowDisplacements = 0;
    s.ShowMoments = 1;
    MomentDiagramZoomAll(m.context, canvas);
    EXPECT_FALSE(ColumnHas(SecX(3), 0, kHeight - 1, rgb(255, 255, 0)));  // element lines only
    EXPECT_TRUE(RowHas(SecY(4), SecX(1), SecX(5), rgb(0, 255, 255)));
}

TEST_F(PortalResultsTest, MomentZoomAllBringsTheLargestOrdinateBackToHalfItsElement)
{
    // Only the beam carries moments: 600 t·m at both ends (6 m element). With the trial scale of 1000 m per
    // t·m the ordinate sticks out by 600 000 m; G = 600 000 × 2 / 6 = 200 000 exceeds its start of 100 000,
    // so the scale is 1000 / G = 0.005 and the ordinate 3 m, half the element.
    MemberForceRecord beamForces;
    beamForces[Mxi] = 600, beamForces[Mxj] = 600;
    m.WriteResults(folder, {{}, {}, {}, {}}, {{}, beamForces, {}});
    s.ShowMoments = 1;
    MomentDiagramZoomAll(m.context, canvas);
    EXPECT_NEAR(s.MomentDiagramScale * 600, 3, 1e-4);
}

TEST_F(PortalResultsTest, AllZeroMomentsKeepTheLargestDiagramScale)
{
    m.WriteResults(folder, {{}, {}, {}, {}}, {{}, {}, {}});
    s.ShowMoments = 1;
    SectionZoomAll(m.context, canvas);
    EXPECT_FLOAT_EQ(s.MomentDiagramScale, 0.01f);
    EXPECT_FALSE(ColumnHas(SecX(3), 0, kHeight - 1, rgb(255, 255, 0)));
}

TEST_F(PortalResultsTest, SpanLoadedMarksFollowTheCaseAndTheBand)
{
    m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 6);
    m.WriteResults(folder, {{}, {}, {}, {}}, {{}, {}, {}});
    s.ShowMoments = 1;
    MarkMomentDiagramElements(m.context);
    EXPECT_EQ(s.AnalysisElementTable[beam].SpanLoaded, 1);
    EXPECT_EQ(s.AnalysisElementTable[column1].SpanLoaded, 0);
    s.CurrentLoadCase = 0;  // the unloaded case: no load belongs to it
    MarkMomentDiagramElements(m.context);
    EXPECT_EQ(s.AnalysisElementTable[beam].SpanLoaded, 0);
    s.CurrentLoadCase = 1;
    s.SectionPlane[1][2] = s.SectionPlane[2][2] = 5;  // the section moved away from the frame
    MarkMomentDiagramElements(m.context);
    EXPECT_EQ(s.AnalysisElementTable[beam].SpanLoaded, 0);
    EXPECT_EQ(s.JointTable[top1].OnSectionPlane, 0);
}

}  // namespace
}  // namespace kiv3d
