// The plan slider, "ALL", the section slider and the plane choice by a member, against worked cases.

#include "spaceframe/views/level_slider.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

namespace kiv3d {
namespace {

using testing::ViewModel;

// Each test builds joints and members through the ViewModel and calls the slider functions
// directly on its ProgramState.
class LevelSliderTest : public ::testing::Test {
protected:
    ViewModel m;
    ProgramState& s = *m.state;
};

TEST_F(LevelSliderTest, HorizontalBandIncludesBothLimits)
{
    const int low = m.Joint(0, 0, 4.0), high = m.Joint(1, 0, 6.0), above = m.Joint(2, 0, 6.01f);
    // Slider values are taken as Max, Min, Level, UpperValue, LowerValue at 100 per metre: level 5
    // m and band 4..6 m, so SectionBand is (400 − 500) / 100 = −1 and (600 − 500) / 100 = 1.
    PlanSliderChange(s, {700, 300, 500, 600, 400}, 100, false);
    EXPECT_EQ(s.JointTable[low].InPlanBand, 1);
    EXPECT_EQ(s.JointTable[high].InPlanBand, 1);
    EXPECT_EQ(s.JointTable[above].InPlanBand, 0);
    EXPECT_FLOAT_EQ(s.SectionBand[1], -1);
    EXPECT_FLOAT_EQ(s.SectionBand[2], 1);
}

TEST_F(LevelSliderTest, SlopedPlaneMovesWithTheLevelAndKeepsItsSlope)
{
    s.SectionPlane[1][3] = 3;
    s.SectionPlane[2][3] = 6;
    const int j2 = m.Joint(0, 0, 2.0f), j7 = m.Joint(0, 0, 7.0f), j9 = m.Joint(0, 0, 9.0f);
    // The band follows the sloped plane's end heights, 3 and 6, by ±1 m, so it spans 2..7 m.
    PlanSliderChange(s, {1000, 0, 450, 550, 350}, 100, false);
    EXPECT_FLOAT_EQ(s.SectionPlane[1][3], 3);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][3], 6);
    EXPECT_EQ(s.JointTable[j2].InPlanBand, 1);
    EXPECT_EQ(s.JointTable[j7].InPlanBand, 1);
    EXPECT_EQ(s.JointTable[j9].InPlanBand, 0);
    // Raising the level by 200 lifts both ends by 2 m, to 5 and 8.
    PlanSliderChange(s, {1000, 0, 650, 750, 550}, 100, false);
    EXPECT_FLOAT_EQ(s.SectionPlane[1][3], 5);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][3], 8);
    EXPECT_EQ(s.JointTable[j2].InPlanBand, 0);  // band 4..9
    EXPECT_EQ(s.JointTable[j9].InPlanBand, 1);
    EXPECT_FLOAT_EQ(s.SectionPlane[0][3], 5);  // the plane's own level is not changed
}

TEST_F(LevelSliderTest, AllWidensTheBandToTheModelWithTheLowestHeightNeverAboveFive)
{
    m.Joint(0, 0, 10), m.Joint(0, 0, 20);
    // Joints at 10 and 20 m give UpperValue 2000; the lower end is the lowest height capped at 5
    // m, so LowerValue is 500 and Min is one metre below it.
    const SliderValues out = PlanSliderChange(s, {2500, 1000, 1500, 1600, 1400}, 100, true);
    EXPECT_EQ(out.Min, 400);  // (5 - 1) × 100
    EXPECT_EQ(out.UpperValue, 2000);
    EXPECT_EQ(out.LowerValue, 500);
    EXPECT_EQ(out.Level, 1500);
    EXPECT_FLOAT_EQ(s.SectionBand[2], 5);   // 20 - 15
    EXPECT_FLOAT_EQ(s.SectionBand[1], -10);  // 5 - 15
}

TEST_F(LevelSliderTest, AllOnALowModelReachesFiveMetres)
{
    m.Joint(0, 0, 1), m.Joint(0, 0, 3);
    // The top is raised to 5 m; the lower end is the lowest joint, at 1 m.
    const SliderValues out = PlanSliderChange(s, {700, 300, 200, 300, 100}, 100, true);
    EXPECT_EQ(out.UpperValue, 500);
    EXPECT_EQ(out.LowerValue, 100);
    EXPECT_EQ(out.Min, 0);
}

TEST_F(LevelSliderTest, RangeIsRefittedOnlyAboveThirtyPixelsPerMetre)
{
    m.Joint(0, 0, 0), m.Joint(0, 0, 10);
    // With 600 over a 10 m model the range is refitted to 0..1100; at 15 per metre the passed Max
    // and Min come back unchanged.
    SliderValues out = PlanSliderChange(s, {700, 300, 500, 600, 400}, 600, false);  // 60 pixels per metre
    EXPECT_EQ(out.Max, 1100);
    EXPECT_EQ(out.Min, 0);
    m.Joint(0, 0, 40);
    out = PlanSliderChange(s, {700, 300, 500, 600, 400}, 600, false);  // 15 pixels per metre
    EXPECT_EQ(out.Max, 700);
    EXPECT_EQ(out.Min, 300);
}

TEST_F(LevelSliderTest, SectionSliderMovesTheLineSidewaysAndBack)
{
    s.SectionOrientation = {2, -1, 1, 0};
    s.SectionPlane[1] = {0, 1, 0, 5};
    s.SectionPlane[2] = {0, 1, 10, 5};
    // The line runs along X at y = 5; level 150 becomes SectionOrientation[2] = 1.5 and both ends
    // move to y = 2.5.
    SectionSliderChange(s, {200, -200, 150, 300, 50});
    EXPECT_FLOAT_EQ(s.SectionPlane[1][1], 2.5f);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][1], 2.5f);
    EXPECT_FLOAT_EQ(s.SectionOrientation[2], 1.5f);
    EXPECT_FLOAT_EQ(s.SectionOrientation[1], -1);
    SectionSliderChange(s, {200, -200, 0, 100, -100});
    EXPECT_FLOAT_EQ(s.SectionPlane[1][1], 1);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][1], 1);
    EXPECT_FLOAT_EQ(s.SectionPlane[1][2], 0);  // the line keeps its direction
}

TEST_F(LevelSliderTest, PlaneChoiceRefusesMostlyVerticalMembersAndPointsInPlan)
{
    const int a = m.Joint(0, 0, 0);
    const int sloped = m.Member(a, m.Joint(4, 0, 4));
    const int steep = m.Member(a, m.Joint(3, 4, 5));
    const int plumb = m.Member(a, m.Joint(0, 0, 0.5));
    const auto before = s.SectionPlane;
    // Refused choices, including a member number that does not exist, leave SectionPlane as it
    // was.
    EXPECT_FALSE(ChoosePlaneByMember(s, steep));
    EXPECT_FALSE(ChoosePlaneByMember(s, plumb));
    EXPECT_FALSE(ChoosePlaneByMember(s, 99));
    EXPECT_EQ(s.SectionPlane, before);
    EXPECT_TRUE(ChoosePlaneByMember(s, sloped));
    EXPECT_FLOAT_EQ(s.SectionPlane[0][3], 2);  // mean height of 0 and 4
    EXPECT_EQ(s.SectionOrientation[0], 1.0f);
}

}  // namespace
}  // namespace kiv3d
