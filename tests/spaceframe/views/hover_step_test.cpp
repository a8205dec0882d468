// The hover of a pointer move: which identification runs for the mode and command in force and what the
// cursor label then says, and where it stands beside the pointer.

#include "spaceframe/views/hover_step.h"

#include "plan_chain.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Plan at 100 px/m, OriginY 10: model (x, y) is pixel (100 x, 1000 - 100 y), on a 1200 × 1100 canvas.
// Beams 1 (0,0)-(4,0) and 2 (4,0)-(4,4), English texts.
class HoverStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        s.LanguageFlag = 1;
        s.PlanViewport.Scale = 100;
        s.PlanViewport.OriginY = 10;
        testing::AddPlanChain(s, {{0, 0}, {4, 0}, {4, 4}});
    }
    HoverStepOutcome MoveTo(double x, double y, bool frameShown = false)
    {
        return HoverStep(s, pick, mouse, Kind::Plan, 100 * x, 1000 - 100 * y, 1200, 1100, frameShown);
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    ViewMouseState mouse;
    CursorPickState pick;
};

TEST_F(HoverStepTest, IdleLabelNamesWhatLiesUnderThePointerBesideIt)
{
    MoveTo(2, 0.02);  // on beam 1, pixel (200, 998)
    EXPECT_TRUE(mouse.LabelShown);
    EXPECT_EQ(mouse.LabelText, "B1 (1-2)");
    EXPECT_EQ(mouse.LabelLeft, 210);
    EXPECT_EQ(mouse.LabelTop, 1018);
    MoveTo(4.02, 4);  // joint 3 at pixel (402, 600)
    EXPECT_EQ(mouse.LabelText, "JOINT 3");
    MoveTo(2, 2);
    EXPECT_FALSE(mouse.LabelShown) << "nothing under the pointer";
    // Near the right and bottom edges the label goes left of and above the pointer.
    HoverStep(s, pick, mouse, Kind::Plan, 1170, 1090, 1200, 1100, false);
    EXPECT_EQ(mouse.LabelLeft, 1130);
    EXPECT_EQ(mouse.LabelTop, 1070);
}

TEST_F(HoverStepTest, CommandsLabelOnlyWhatTheyAct)
{
    struct Case {
        int pendingCommand, memberDrawMode;
        bool memberShown, jointShown;
        const char* memberText;
    };
    const Case cases[] = {
        {2, 0, true, false, "B1 (1-2)"},            // copy member: members only
        {4, 0, true, false, "B1 (1-2)"},            // delete member
        {5, 0, false, true, ""},                    // shift joint, first click: joints only
        {-2, 1, true, true, "B1 (1-2) mid point"},  // member drawing: both, a member's middle named
        {0, 2, false, true, ""},                    // copy of the selection by reference points: joints
    };
    for (const Case& c : cases) {
        s.PendingCommand = c.pendingCommand;
        s.MemberDrawMode = c.memberDrawMode;
        s.PickStep = 0;
        MoveTo(2, 0.02);
        EXPECT_EQ(mouse.LabelShown, c.memberShown) << c.pendingCommand << "/" << c.memberDrawMode;
        if (c.memberShown) {
            EXPECT_EQ(mouse.LabelText, c.memberText);
        }
        MoveTo(4.02, 4);
        EXPECT_EQ(mouse.LabelShown, c.jointShown) << c.pendingCommand << "/" << c.memberDrawMode;
    }
}

TEST_F(HoverStepTest, AShiftTargetAndAGestureOfTheOtherViewKeepThePickOfTheirFirstClick)
{
    s.PendingCommand = 5;
    MoveTo(4.02, 4);
    ASSERT_EQ(s.CurrentRecord, 3);
    s.PickStep = 1;  // the rubber lines follow the pointer
    MoveTo(2, 0.02);
    EXPECT_EQ(s.CurrentRecord, 3);
    EXPECT_FALSE(mouse.LabelShown);

    s.PendingCommand = -2;
    s.MemberDrawMode = 1;
    s.GestureView = 2;  // begun in the section view
    MoveTo(2, 0.02);
    EXPECT_EQ(s.CurrentRecord, 3);
    EXPECT_FALSE(mouse.LabelShown);
}

TEST_F(HoverStepTest, AnOpenListHidesWhenThePointerFindsSomethingElse)
{
    // Joints 4 and 5 stacked over (0, 4): two candidates, HoverCode 2 + 10 × 4.
    for (const float z : {0.0f, 3.0f}) {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.Y = 4;
        j.Z = z;
        j.InPlanBand = 1;
    }
    MoveTo(0, 4);
    ASSERT_EQ(pick.HoverCode, 42);
    EXPECT_EQ(mouse.LabelText, "JOINT 4, 5");
    EXPECT_FALSE(MoveTo(0.01, 4, true).HideToolFrame) << "still over the candidates";
    EXPECT_TRUE(MoveTo(2, 0.02, true).HideToolFrame);
    EXPECT_FALSE(MoveTo(2, 0.02, false).HideToolFrame) << "no list open";
}

TEST_F(HoverStepTest, ResultsAndPlaneChoiceLabelTheirOwnFindings)
{
    s.PlaneChoiceSwitches[1] = 1;
    MoveTo(2, 0.02);
    EXPECT_TRUE(mouse.LabelShown);
    EXPECT_EQ(s.CurrentRecord, 1);
    s.PlaneChoiceSwitches[1] = 0;
    s.ResultsMode = 1;
    s.AnalysisElementCount = 0;  // no elements: nothing to name
    MoveTo(2, 0.02);
    EXPECT_FALSE(mouse.LabelShown);
}

}  // namespace
}  // namespace kiv3d
