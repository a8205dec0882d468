// Two-click member drawing, copying and new ends in the plan view, with the refusals that keep the model
// sound.

#include "spaceframe/views/edit_picking.h"

#include "spaceframe/model/table_room.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Plan at 100 px/m, OriginY 10: model (x, y) is pixel (100 x, 1000 - 100 y). Plan level 3. Snap step 1 m.
class EditPickingTest : public ::testing::Test {
protected:
    // Snapping is set to a 1 m step, and MemberDrawMode 1 puts the plan view into member drawing.
    void SetUp() override
    {
        s.AttachHost(&host);
        s.PlanViewport.Scale = 100;
        s.PlanViewport.OriginY = 10;
        s.SectionPlane[1] = {0, 0, 2, 3};
        s.SectionPlane[2] = {0, 10, 2, 3};
        s.SectionBand = {0, -1, 1};
        s.SectionOrientation = {1, -1, 1, 0};
        s.SnapOn = 1;
        s.SnapStep = 1;
        s.MemberDrawMode = 1;
    }
    // PickStep is raised before each PickPoint, so a first click sees step 1 and a second sees
    // step 2; model points are turned into plan pixels.
    PickOutcome Click(double x, double y, bool polyCopy = false)
    {
        ++s.PickStep;
        return PickPoint(s, pick, Kind::Plan, x * 100, 1000 - y * 100, polyCopy);
    }
    int Joint(double x, double y)
    {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.Z = 3;
        j.InPlanBand = 1;
        return s.JointCount;
    }
    // Q1 and Q2 are equal, so the load is uniform. Member 0 stands for an emptied row.
    void Load(int member, float q)
    {
        MemberLoadRecord& l = s.MemberLoadTable[++s.MemberLoadCount];
        l.Member = member;
        l.LoadCase = 1;
        l.Q1 = l.Q2 = q;
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    CursorPickState pick;
};

TEST_F(EditPickingTest, DataPageMemberGetsSnappedEndsOnNewJoints)
{
    // Clicks (2.4, 3.6) and (5.5, 3.6) round to (2, 4) and (6, 4).
    s.MemberCount = 1;
    s.DataPageKind = 13;
    pick.ActiveJoint = 1;
    // The snapped model point (2, 4) is stored in slot 3, and its pixel (200, 600) in slot 1.
    EXPECT_EQ(Click(2.4, 3.6), PickOutcome::FirstPointStored);
    EXPECT_FLOAT_EQ(s.PickPointsX[3], 2);
    EXPECT_FLOAT_EQ(s.PickPointsY[3], 4);
    EXPECT_FLOAT_EQ(s.PickPointsX[1], 200);
    EXPECT_FLOAT_EQ(s.PickPointsY[1], 600);
    // Joints 1 and 2 are created at the plan level Z 3 and written as the ends of member 1, the
    // row MemberCount names.
    EXPECT_EQ(Click(5.5, 3.6), PickOutcome::MemberWritten);
    ASSERT_EQ(s.JointCount, 2);
    EXPECT_FLOAT_EQ(s.JointTable[1].X, 2);
    EXPECT_FLOAT_EQ(s.JointTable[2].X, 6);
    EXPECT_FLOAT_EQ(s.JointTable[2].Y, 4);
    EXPECT_FLOAT_EQ(s.JointTable[2].Z, 3);
    EXPECT_EQ(s.MemberTable[1].JointI, 1);
    EXPECT_EQ(s.MemberTable[1].JointJ, 2);
    EXPECT_EQ(s.MemberTable[1].PlanDrawState, 1);
    EXPECT_EQ(s.PendingCommand, 1) << "the data page's command stays armed";
}

TEST_F(EditPickingTest, TwoClicksOnOneJointAreRefusedAndTheSecondEndIsAwaited)
{
    s.MemberCount = 1;
    s.DataPageKind = 13;
    pick.ActiveJoint = 1;
    Click(2.4, 3.6);
    // (2.2, 3.9) rounds to (2, 4), the same joint. The step falls back to 1 and the joint added
    // for it is removed.
    EXPECT_EQ(Click(2.2, 3.9), PickOutcome::SameJointRefused);
    EXPECT_EQ(s.PickStep, 1);
    EXPECT_EQ(s.JointCount, 0) << "the joint added for it is taken back";
    EXPECT_EQ(s.MemberTable[1].JointI, 0);
    EXPECT_EQ(s.MemberTable[1].JointJ, 0);
    EXPECT_EQ(Click(5.5, 3.6), PickOutcome::MemberWritten);
    EXPECT_EQ(s.MemberTable[1].JointI, 1);
    EXPECT_EQ(s.MemberTable[1].JointJ, 2);
}

TEST_F(EditPickingTest, CopyWithLoadsCompactsTheLoadRowsFirst)
{
    const int a = Joint(0, 0), b = Joint(4, 0);
    s.MemberCount = 2;
    for (int m : {1, 2}) {
        s.MemberTable[m].Name = "B" + std::to_string(m);
        s.MemberTable[m].JointI = a;
        s.MemberTable[m].JointJ = b;
    }
    s.MemberTable[1].Section = "IPE300";
    s.MemberTable[1].Angle = 30;
    // Rows hold members 1, 0, 2, 1, 1 with Q 1, 0, 2, 3, 4. Compacting drops row 2, leaving Q 1,
    // 2, 3, 4; member 1's three loads (1, 3, 4) are then appended for member 3.
    Load(1, 1);
    Load(0, 0);  // an emptied row inside the table
    Load(2, 2);
    Load(1, 3);
    Load(1, 4);
    s.DataPageKind = -17;
    s.CopyWithLoads = 1;
    pick.ActiveJoint = 1;
    // The two clicks become the copy's ends at new joints 3 and 4.
    Click(0, 2);
    ASSERT_EQ(Click(4, 2), PickOutcome::MemberWritten);
    ASSERT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.MemberTable[3].Name.trimmed(), "B1");
    EXPECT_FLOAT_EQ(s.MemberTable[3].Angle, 30);
    EXPECT_EQ(s.MemberTable[3].JointI, 3);
    EXPECT_EQ(s.MemberTable[3].JointJ, 4);
    ASSERT_EQ(s.MemberLoadCount, 7);
    for (int row = 1; row <= 7; ++row) EXPECT_GT(s.MemberLoadTable[row].Member, 0) << row;
    const float expected[8] = {0, 1, 2, 3, 4, 1, 3, 4};
    for (int row = 1; row <= 7; ++row) EXPECT_FLOAT_EQ(s.MemberLoadTable[row].Q1, expected[row]) << row;
    for (int row = 5; row <= 7; ++row) EXPECT_EQ(s.MemberLoadTable[row].Member, 3);
    EXPECT_EQ(s.PendingCommand, 0) << "a copy from the tool list ends after one member";

    // Without CopyWithLoads a further copy adds member 4 but no load rows.
    s.CopyWithLoads = 0;
    s.PickStep = 0;
    Click(0, 4);
    Click(4, 4);
    EXPECT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.MemberLoadCount, 7);
}

TEST_F(EditPickingTest, PolyCopyStartsTheNextCopyWhereTheLastEnded)
{
    const int a = Joint(0, 0), b = Joint(4, 0);
    s.MemberCount = 1;
    s.MemberTable[1].JointI = a;
    s.MemberTable[1].JointJ = b;
    s.DataPageKind = 17;
    pick.ActiveJoint = 1;
    Click(0, 2);
    Click(4, 2, true);
    // The poly copy leaves its new end joint as the starting point for the next copy and keeps
    // command 2 armed.
    EXPECT_EQ(s.MoveFromJoint, 4);
    EXPECT_EQ(s.MoveToJoint, 0);
    EXPECT_EQ(s.PendingCommand, 2);
    // With PickStep set to 1, the next Click acts as a second click that starts from joint 4.
    s.PickStep = 1;
    Click(8, 2, true);
    ASSERT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.MemberTable[3].JointI, 4);
    EXPECT_FLOAT_EQ(s.JointTable[s.MemberTable[3].JointJ].X, 8);
}

TEST_F(EditPickingTest, CopyIntoAFullMemberTableChangesNothing)
{
    const int a = Joint(0, 0), b = Joint(4, 0);
    s.MemberTable[1].JointI = a;
    s.MemberTable[1].JointJ = b;
    s.MemberCount = TableCapacity(ModelTable::Members);
    s.DataPageKind = 17;
    pick.ActiveJoint = 1;
    Click(0, 2);
    // The refusal happens before any joint is added, so JointCount stays at 2 and exactly one
    // message is sent.
    EXPECT_EQ(Click(4, 2), PickOutcome::TableFull);
    EXPECT_EQ(s.JointCount, 2);
    EXPECT_EQ(s.MemberCount, TableCapacity(ModelTable::Members));
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST(CompactMemberLoads, KeepsOrderAndClearsTheTail)
{
    auto s = std::make_unique<ProgramState>();
    // Six rows, three of them empty (member 0): compacting keeps 5, 7, 5 in order and zeroes rows
    // 4 to 6.
    for (const int m : {0, 5, 0, 0, 7, 5}) s->MemberLoadTable[++s->MemberLoadCount].Member = m;
    CompactMemberLoads(*s);
    EXPECT_EQ(s->MemberLoadCount, 3);
    EXPECT_EQ(s->MemberLoadTable[1].Member, 5);
    EXPECT_EQ(s->MemberLoadTable[2].Member, 7);
    EXPECT_EQ(s->MemberLoadTable[3].Member, 5);
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(s->MemberLoadTable[row].Member, 0);
}

}  // namespace
}  // namespace kiv3d
