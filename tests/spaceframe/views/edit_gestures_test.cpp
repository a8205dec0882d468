// Left presses on the plan that reach the edit gestures: the main window's copy, delete and joint-shift
// commands and the selection move, each driven by hover and clicks as the canvas delivers them.

#include "spaceframe/views/edit_gestures.h"

#include "plan_chain.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Plan at 100 px/m, OriginY 10: model (x, y) is pixel (100 x, 1000 - 100 y). Plan level 0, snap step 1 m.
// Beams 1 (0,0)-(4,0), 2 (4,0)-(4,4), 3 (4,4)-(0,4).
class EditGesturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        s.PlanViewport.Scale = 100;
        s.PlanViewport.OriginY = 10;
        s.SectionPlane[1] = {0, 0, 0, 0};
        s.SectionPlane[2] = {0, 10, 0, 0};
        s.SectionBand = {0, -1, 1};
        s.SectionOrientation = {1, -1, 1, 0};
        s.SnapOn = 1;
        s.SnapStep = 1;
        testing::AddPlanChain(s, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    }
    // The pointer moves to (x, y), then presses there.
    EditPressOutcome PressAt(double x, double y)
    {
        IdentifyAtCursor(s, pick, Kind::Plan, x, y);
        return edits.LeftPress(Kind::Plan, x * 100, 1000 - y * 100);
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    ViewMouseState mouse;
    CursorPickState pick;
    ViewEditGestures edits{s, mouse, pick};
};

TEST_F(EditGesturesTest, CopyCommandCopiesTheClickedMemberBetweenTwoClicksAndStaysArmed)
{
    s.PendingCommand = 2;
    PressAt(2, 0.02);  // on beam 1
    EXPECT_EQ(s.MemberDrawMode, 1);
    EXPECT_EQ(pick.ActiveJoint, 1);
    PressAt(6.2, 0.1);
    EXPECT_TRUE(mouse.RubberLineShown);
    const EditPressOutcome out = PressAt(9.9, 0);
    EXPECT_TRUE(out.ModelChanged);
    ASSERT_EQ(s.MemberCount, 4);
    EXPECT_FLOAT_EQ(s.JointTable[s.MemberTable[4].JointI].X, 6);
    EXPECT_FLOAT_EQ(s.JointTable[s.MemberTable[4].JointJ].X, 10);
    EXPECT_EQ(s.MemberTable[4].Name.trimmed(), "B1");
    EXPECT_EQ(s.PendingCommand, 2) << "the next member can be copied";
    EXPECT_EQ(s.MemberDrawMode, 0);
    EXPECT_FALSE(mouse.RubberLineShown);
}

TEST_F(EditGesturesTest, DrawingOntoTheFirstJointWaitsForAnotherEnd)
{
    s.PendingCommand = 3;
    PressAt(4, 2);  // beam 2 gets new ends
    PressAt(0, 0);
    PressAt(0.2, 0.1);  // snaps to the same joint 1
    EXPECT_EQ(s.MemberTable[2].JointI, 2);
    EXPECT_EQ(s.MemberDrawMode, 1);
    EXPECT_EQ(s.PickStep, 1);
    PressAt(4, 4);
    EXPECT_EQ(s.MemberTable[2].JointI, 1);
    EXPECT_EQ(s.MemberTable[2].JointJ, 3);
}

TEST_F(EditGesturesTest, DeleteCommandRemovesTheMemberItsLoadsAndFreedJoints)
{
    s.MemberLoadTable[1].Member = 2;
    s.MemberLoadTable[1].Q1 = 1;
    s.MemberLoadTable[2].Member = 3;
    s.MemberLoadTable[2].Q1 = 3;
    s.MemberLoadCount = 2;
    s.PendingCommand = 4;
    PressAt(2, 4);  // beam 3: (4,4)-(0,4)
    ASSERT_EQ(s.MemberCount, 2);
    EXPECT_EQ(s.JointCount, 3) << "joint (0,4) is used by nothing now";
    EXPECT_EQ(s.MemberTable[3].JointI, 0) << "the freed row is blank";
    EXPECT_EQ(s.PendingCommand, 4);
    PressAt(4, 2);  // beam 2
    EXPECT_EQ(s.MemberCount, 1);
    EXPECT_EQ(s.JointCount, 2);
    int loads = 0;
    for (int row = 1; row <= s.MemberLoadCount; ++row) loads += s.MemberLoadTable[row].Member > 0 ? 1 : 0;
    EXPECT_EQ(loads, 0);
}

TEST_F(EditGesturesTest, ShiftCommandMovesTheHoveredJointToTheSecondClick)
{
    s.PendingCommand = 5;
    PressAt(4.02, 4);  // joint 3
    EXPECT_TRUE(mouse.ShiftLinesShown);
    EXPECT_EQ(edits.ShiftLines().size(), 2u);
    // The target press is taken with the joint found at the first click.
    edits.LeftPress(Kind::Plan, 600, 500);
    EXPECT_FLOAT_EQ(s.JointTable[3].X, 6);
    EXPECT_FLOAT_EQ(s.JointTable[3].Y, 5);
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_FALSE(mouse.ShiftLinesShown);
}

}  // namespace
}  // namespace kiv3d
