// The coordinate read-outs of a pointer move over the plan or section canvas and the place of the marker in
// the other view, against hand calculations.
#include "spaceframe/views/pointer_readout.h"

#include "view_test_model.h"

#include <gtest/gtest.h>

namespace kiv3d {
namespace {

using testing::ViewModel;

// The plan at 10 px/m with its origin at pixel (40, 160), the section at 20 px/m with its origin at pixel
// (40, 200). The model's section line runs along X at y = 0 with the plan level at 5 m.
class PointerReadoutTest : public ::testing::Test {
protected:
    PointerReadoutTest()
    {
        s.ViewFlags = {1, 1, 1};
        s.PlanViewport.Scale = 10;
        s.PlanViewport.OriginX = 4;
        s.PlanViewport.OriginY = 16;
        s.SectionViewport.Scale = 20;
        s.SectionViewport.OriginX = 2;
        s.SectionViewport.OriginY = 10;
    }
    void ExpectTexts(const PointerReadout& r, const char* x, const char* y, const char* z)
    {
        EXPECT_EQ(r.X, x);
        EXPECT_EQ(r.Y, y);
        EXPECT_EQ(r.Z, z);
    }
    ViewModel m;
    ProgramState& s = *m.state;
};

TEST_F(PointerReadoutTest, PlanPointShowsItsCoordinatesAndMarksTheSection)
{
    // Pixel (55, 125): X = 55 / 10 − 4 = 1.5, Y = 16 − 125 / 10 = 3.5, Z = the plan level 5.
    // In the section (along X) h = 1.5 at pixel (1.5 + 2) × 20 = 70, Z = 5 at (10 − 5) × 20 = 100: the
    // marker's corner 3 pixels left of and above it.
    const PointerReadout r = ReadPointer(s, GestureViewKind::Plan, 55, 125);
    ExpectTexts(r, "X=1.5", "Y=3.5", "Z=5.");
    EXPECT_TRUE(r.MarkOtherView);
    EXPECT_EQ(r.MarkerLeft, 67);
    EXPECT_EQ(r.MarkerTop, 97);

    // Left of and below the origin: X = 2 − 4 = −2, Y = 16 − 17 = −1; a third of a millimetre is not shown.
    ExpectTexts(ReadPointer(s, GestureViewKind::Plan, 20.003, 170), "X=-2.", "Y=-1.", "Z=5.");
}

TEST_F(PointerReadoutTest, SectionPointShowsItsCoordinatesAndMarksThePlan)
{
    // Pixel (70, 100): h = 70 / 20 − 2 = 1.5, Z = 10 − 100 / 20 = 5; across the line (y = 0) Y = 0.
    // In the plan (1.5, 0) lies at pixel ((1.5 + 4) × 10, 16 × 10) = (55, 160).
    const PointerReadout r = ReadPointer(s, GestureViewKind::Section, 70, 100);
    ExpectTexts(r, "X=1.5", "Y=0.", "Z=5.");
    EXPECT_TRUE(r.MarkOtherView);
    EXPECT_EQ(r.MarkerLeft, 52);
    EXPECT_EQ(r.MarkerTop, 157);
}

TEST_F(PointerReadoutTest, SectionAlongYShowsItsAlongCoordinateAsY)
{
    // Section line from (2, 0) to (4, 8) at 3 m, along Y. Pixel (120, 140): h = 120 / 20 − 2 = 4 = Y,
    // Z = 10 − 7 = 3; across it X = 2 + (4 − 0) × (4 − 2) / (8 − 0) = 3. The plan marks (3, 4) at pixel
    // ((3 + 4) × 10, (16 − 4) × 10) = (70, 120).
    s.SectionPlane[1] = {0, 2, 0, 3};
    s.SectionPlane[2] = {0, 4, 8, 3};
    s.SectionOrientation[0] = 2;
    const PointerReadout r = ReadPointer(s, GestureViewKind::Section, 120, 140);
    ExpectTexts(r, "X=3.", "Y=4.", "Z=3.");
    EXPECT_EQ(r.MarkerLeft, 67);
    EXPECT_EQ(r.MarkerTop, 117);
}

TEST_F(PointerReadoutTest, WhileAMemberIsDrawnTheSectionMeasuresFromItsFirstEnd)
{
    // First end at (h, Z) = (1, 2); pointer at (1.5, 5): shown 0.5 and 3. The marker keeps the pointer's place.
    s.MemberDrawMode = 1;
    s.PickPointsX[3] = 1;
    s.PickPointsY[3] = 2;
    const PointerReadout r = ReadPointer(s, GestureViewKind::Section, 70, 100);
    ExpectTexts(r, "X=0.5", "Y=0.", "Z=3.");
    EXPECT_EQ(r.MarkerLeft, 52);
    EXPECT_EQ(r.MarkerTop, 157);
    // The plan's read-out is the pointer's own point.
    ExpectTexts(ReadPointer(s, GestureViewKind::Plan, 55, 125), "X=1.5", "Y=3.5", "Z=5.");
}

TEST_F(PointerReadoutTest, NoMarkerInAViewThatIsClosedOrNotFitted)
{
    s.ViewFlags[1] = 0;
    EXPECT_FALSE(ReadPointer(s, GestureViewKind::Plan, 55, 125).MarkOtherView);
    s.ViewFlags[1] = 1;
    s.SectionViewport.Scale = 0;
    EXPECT_FALSE(ReadPointer(s, GestureViewKind::Plan, 55, 125).MarkOtherView);
    EXPECT_TRUE(ReadPointer(s, GestureViewKind::Section, 70, 100).X.empty());  // no read-out without a scale
    s.ViewFlags[0] = 0;
    s.SectionViewport.Scale = 20;
    EXPECT_FALSE(ReadPointer(s, GestureViewKind::Section, 70, 100).MarkOtherView);
}

TEST_F(PointerReadoutTest, AHugeCoordinateKeepsTheMarkerWhereAWindowCanLie)
{
    // A point 3e30 m out maps to a pixel no window position holds: the corner is held at a million pixels.
    s.SectionViewport.OriginX = 3e30;
    const PointerReadout r = ReadPointer(s, GestureViewKind::Plan, 55, 125);
    EXPECT_EQ(r.MarkerLeft, 1000000 - 3);
    EXPECT_EQ(r.MarkerTop, 97);
}

}  // namespace
}  // namespace kiv3d
