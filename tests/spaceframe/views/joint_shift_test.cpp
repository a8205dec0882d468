// Shifting a joint in the plan: carried joints, the merge onto a joint standing at the target, its refusal,
// and the rubber lines from every neighbour.

#include "spaceframe/views/joint_shift.h"

#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Plan at 100 px/m, OriginY 10: model (x, y) is pixel (100 x, 1000 - 100 y). Snap step 1 m.
class JointShiftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        s.PlanViewport.Scale = 100;
        s.PlanViewport.OriginY = 10;
        s.SnapOn = 1;
        s.SnapStep = 1;
    }
    int Joint(double x, double y, double z = 0)
    {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.Z = static_cast<float>(z);
        j.InPlanBand = 1;
        return s.JointCount;
    }
    int Member(int i, int j)
    {
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.JointI = i;
        m.JointJ = j;
        m.PlanDrawState = 1;
        return s.MemberCount;
    }
    JointShiftOutcome Shift(int joint, double x, double y)
    {
        pick.ActiveJoint = joint;
        return MoveJointToPoint(s, pick, Kind::Plan, x * 100, 1000 - y * 100);
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    CursorPickState pick;
};

TEST_F(JointShiftTest, JointOnAMemberLineEndingAtTheShiftedJointIsCarried)
{
    // Beams 1-2 (0,0)-(4,0) and 2-3 (4,0)-(4,4); joint 4 at (2,0) halfway along 1-2 carries a stub to (2,-2).
    const int j1 = Joint(0, 0), j2 = Joint(4, 0), j3 = Joint(4, 4), j4 = Joint(2, 0), j5 = Joint(2, -2);
    Member(j1, j2);
    Member(j2, j3);
    Member(j4, j5);
    EXPECT_EQ(Shift(j2, 5, 0), JointShiftOutcome::Moved);
    EXPECT_FLOAT_EQ(s.JointTable[j2].X, 5);
    EXPECT_FLOAT_EQ(s.JointTable[j2].Y, 0);
    EXPECT_FLOAT_EQ(s.JointTable[j4].X, 2.5f) << "halfway along the stretched beam";
    EXPECT_FLOAT_EQ(s.JointTable[j4].Y, 0);
    EXPECT_FLOAT_EQ(s.JointTable[j3].X, 4) << "a member end is not carried";
    EXPECT_FLOAT_EQ(s.JointTable[j5].X, 2) << "only one level is carried";
    EXPECT_EQ(s.JointCount, 5);
}

TEST_F(JointShiftTest, JointShiftedOntoAnotherIsMergedIntoIt)
{
    // Beam 1-2 (0,0)-(4,0) and column-foot beam 3-4 (8,0)-(8,4). Joint 2 carries a support and a load.
    const int j1 = Joint(0, 0), j2 = Joint(4, 0), j3 = Joint(8, 0), j4 = Joint(8, 4);
    Member(j1, j2);
    Member(j3, j4);
    s.JointTable[j2].Support = 2;
    s.JointLoadTable[1] = {.Joint = j2, .LoadCase = 1, .Pz = -5};
    EXPECT_EQ(Shift(j2, 8, 0), JointShiftOutcome::Merged);
    // Joint 2 is gone: (8,0) is now joint 2 and (8,4) joint 3.
    ASSERT_EQ(s.JointCount, 3);
    EXPECT_FLOAT_EQ(s.JointTable[2].X, 8);
    EXPECT_FLOAT_EQ(s.JointTable[3].Y, 4);
    EXPECT_EQ(s.MemberTable[1].JointI, 1);
    EXPECT_EQ(s.MemberTable[1].JointJ, 2);
    EXPECT_EQ(s.MemberTable[2].JointI, 2);
    EXPECT_EQ(s.MemberTable[2].JointJ, 3);
    EXPECT_EQ(s.JointTable[2].Support, 2);
    EXPECT_EQ(s.JointLoadTable[1].Joint, 2);
    EXPECT_FLOAT_EQ(s.JointLoadTable[1].Pz, -5);
}

TEST_F(JointShiftTest, ShiftOntoTheOtherEndOfItsOwnMemberIsRefused)
{
    const int j1 = Joint(0, 0), j2 = Joint(4, 0), j3 = Joint(4, 4);
    Member(j1, j2);
    Member(j2, j3);
    const auto before = s.JointTable;
    EXPECT_EQ(Shift(j2, 0, 0), JointShiftOutcome::Refused);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(std::equal(before.begin() + 1, before.begin() + 4, s.JointTable.begin() + 1));
    EXPECT_EQ(s.MemberTable[1].JointJ, j2);
}

TEST_F(JointShiftTest, EveryNeighbourGetsARubberLineStackedOnesShareOne)
{
    const int centre = Joint(0, 0);
    for (int k = 0; k < 35; ++k) Member(centre, Joint(k * 0.2, 1));
    Member(Joint(0, 1, 3), centre);  // right above the first neighbour
    s.CurrentRecord = centre;
    const std::vector<ShiftLineAnchor> anchors = ShowJointMoveLines(s, pick, Kind::Plan);
    EXPECT_EQ(pick.ActiveJoint, centre);
    ASSERT_EQ(anchors.size(), 35u);
    EXPECT_NEAR(anchors[34].X, 680, 1e-3);
    EXPECT_DOUBLE_EQ(anchors[34].Y, 900);
}

}  // namespace
}  // namespace kiv3d
