// Removing unused joints, finding the member lines joints lie on, and the automatic supports.

#include <gtest/gtest.h>

#include "../analysis/plane_frame_builder.h"
#include "planeframe/drawing/joint_table_upkeep.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

class JointTableUpkeep : public ::testing::Test {
protected:
    int joint(double x, double y)
    {
        const int j = b.joint(x, y);
        b.s.PlaneJointTable[j].SupportChanged = 0;
        return j;
    }
    PlaneFrameBuilder b;
};

TEST_F(JointTableUpkeep, RemovingAnUnusedJointRenumbersRowsEndsAndLoads)
{
    // Joints on the parabola y = x²: none lies on the line of a member between two others.
    for (int j = 1; j <= 5; ++j) {
        joint(j, j * j);
        b.jointLoad(j, 1, 0, j, 0);
    }
    b.member(1, 2);
    b.member(2, 4);
    b.member(4, 5);
    PurgeUnusedJoints(b.s);
    ASSERT_EQ(b.s.JointCount, 4);
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, 2);
    EXPECT_EQ(b.s.PlaneMemberTable[2].JointJ, 3);
    EXPECT_EQ(b.s.PlaneMemberTable[3].JointI, 3);
    EXPECT_EQ(b.s.PlaneMemberTable[3].JointJ, 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[3].X, 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[4].Y, 25);
    EXPECT_FLOAT_EQ(b.s.PlaneJointLoadTable[3].Px[1], 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointLoadTable[4].Px[1], 5);
    // The row behind the last joint is blank.
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[5].X, 0);
}

TEST_F(JointTableUpkeep, AllJointsUsedKeepTheirNumbers)
{
    const int a = joint(0, 0), c = joint(0, 3), d = joint(4, 3);
    b.member(a, c);
    b.member(c, d);
    const PlaneMemberRecord before = b.s.PlaneMemberTable[2];
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.JointCount, 3);
    EXPECT_EQ(b.s.PlaneMemberTable[2], before);
}

TEST_F(JointTableUpkeep, JointsOnAMemberLineMoreThanATenthFromItsEnds)
{
    const int a = joint(0, 0), c = joint(10, 0);
    const int near = joint(0.09, 0), inside = joint(0.2, 0.05), off = joint(5, 0.15), beyond = joint(10.2, 0);
    b.member(a, c);
    // Each test joint carries its own member, running away from the line so that it holds no other joint.
    const int farNear = joint(-30, -20), farInside = joint(30, -20), farOff = joint(5, 20), farBeyond = joint(10.2, -20);
    b.member(near, farNear);
    b.member(inside, farInside);
    b.member(off, farOff);
    b.member(beyond, farBeyond);
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[near].HostJointI, 0);  // less than 0.1 m from an end
    EXPECT_EQ(b.s.PlaneJointTable[inside].HostJointI, a);
    EXPECT_EQ(b.s.PlaneJointTable[inside].HostJointJ, c);
    EXPECT_EQ(b.s.PlaneJointTable[off].HostJointI, 0);     // 0.15 m from the line
    EXPECT_EQ(b.s.PlaneJointTable[beyond].HostJointI, 0);  // past the end
}

TEST_F(JointTableUpkeep, AutomaticSupportsAtFreeMemberEnds)
{
    const int base = joint(0, 0), top = joint(0, 3), other = joint(5, 0), otherTop = joint(5, 3);
    const int onLine = joint(2, 3), hangs = joint(2, 6);
    b.member(base, top);               // a cantilever column: both ends used once, fixed
    b.member(other, otherTop, 0, 1);   // hinged at its top end: pinned there
    b.member(top, otherTop);           // joins the tops: used twice, no support
    b.member(onLine, hangs, 0, 0, 100, 0);  // Ix 0: roller at its free end; its foot lies on member 3
    b.s.PlaneJointTable[base].SupportChanged = 1;
    b.s.PlaneJointTable[base].Support = 3;  // set by the user
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[base].Support, 3);
    EXPECT_EQ(b.s.PlaneJointTable[top].Support, 0);
    EXPECT_EQ(b.s.PlaneJointTable[other].Support, 1);
    EXPECT_EQ(b.s.PlaneJointTable[otherTop].Support, 0);
    EXPECT_EQ(b.s.PlaneJointTable[onLine].Support, 0);
    EXPECT_EQ(b.s.PlaneJointTable[onLine].HostJointI, top);
    EXPECT_EQ(b.s.PlaneJointTable[hangs].Support, 3);

    b.s.MemberCount = 1;  // the cantilever alone: its top becomes fixed, and pinned with a hinge there
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.JointCount, 2);
    EXPECT_EQ(b.s.PlaneJointTable[top].Support, 1);
    b.s.PlaneMemberTable[1].HingeJ = 2;
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[top].Support, 2);
}

TEST_F(JointTableUpkeep, AFreeEndWithCodeThreeGetsNoSupportButATypedOneStays)
{
    const int root = joint(0, 0), tip = joint(4, 3), barTip = joint(8, 3);
    b.member(root, tip, 0, 3);
    b.member(joint(8, 0), barTip, 0, 3, 100, 0);  // a bar (Ix 0) with a free end: no roller there either
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[root].Support, 1);
    EXPECT_EQ(b.s.PlaneJointTable[tip].Support, 0);
    EXPECT_EQ(b.s.PlaneJointTable[barTip].Support, 0);
    b.s.PlaneJointTable[tip].Support = 2;
    b.s.PlaneJointTable[tip].SupportChanged = 1;
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[tip].Support, 2);
}

TEST_F(JointTableUpkeep, JointsOnAMemberStayOnlyWithALoadOrATypedSupport)
{
    const int a = joint(0, 0), c = joint(6, 0);
    b.member(a, c);
    const int loaded = joint(2, 0), held = joint(3, 0), bare = joint(4, 0), offLine = joint(5, 1);
    b.jointLoad(loaded, 4, 1, 0, 0);  // a moment in load case 4 only
    b.s.PlaneJointTable[held].Support = 3;
    b.s.PlaneJointTable[held].SupportChanged = 1;
    b.jointLoad(offLine, 1, 0, 0, 2);  // loaded, but on no member
    (void)bare;
    PurgeUnusedJoints(b.s);
    ASSERT_EQ(b.s.JointCount, 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[3].X, 2);
    EXPECT_FLOAT_EQ(b.s.PlaneJointLoadTable[3].M[4], 1);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[4].X, 3);
    EXPECT_EQ(b.s.PlaneJointTable[4].Support, 3);
    EXPECT_EQ(b.s.PlaneJointTable[4].HostJointI, a);
    EXPECT_EQ(b.s.PlaneJointLoadTable[5], PlaneJointLoadRecord{});
}

TEST_F(JointTableUpkeep, ModelsBeyondAThousandJointsAreKeptWhole)
{
    // 1500 joints in two chains; joint 1201 belongs to no member.
    for (int j = 1; j <= 1500; ++j) joint(j, 0);
    for (int j = 1; j < 1200; ++j) b.member(j, j + 1);
    for (int j = 1202; j < 1500; ++j) b.member(j, j + 1);
    b.jointLoad(1500, 2, 0, 7, 0);
    PurgeUnusedJoints(b.s);
    ASSERT_EQ(b.s.JointCount, 1499);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[1200].X, 1200);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[1201].X, 1202);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[1499].X, 1500);
    EXPECT_FLOAT_EQ(b.s.PlaneJointLoadTable[1499].Px[2], 7);
    const PlaneMemberRecord& last = b.s.PlaneMemberTable[b.s.MemberCount];
    EXPECT_EQ(last.JointI, 1498);
    EXPECT_EQ(last.JointJ, 1499);
    EXPECT_EQ(b.s.PlaneMemberTable[1200].JointI, 1201);
    // Chain ends are free ends: fixed supports at 1, 1200, 1201 (old 1202) and 1499.
    EXPECT_EQ(b.s.PlaneJointTable[1201].Support, 1);
    EXPECT_EQ(b.s.PlaneJointTable[1499].Support, 1);
    EXPECT_EQ(b.s.PlaneJointTable[1300].Support, 0);
}

TEST_F(JointTableUpkeep, AFullTableRemovesItsLastJoint)
{
    for (int j = 1; j <= MaxJoints; ++j) joint(j, 0);
    for (int j = 1; j < MaxJoints - 1; ++j) b.member(j, j + 1);
    PurgeUnusedJoints(b.s);
    EXPECT_EQ(b.s.JointCount, MaxJoints - 1);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[MaxJoints].X, 0);
}

}  // namespace
}  // namespace kiv1
