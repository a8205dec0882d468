// The joint purge's upkeep: host joints by the on-member rule, automatic supports, and the purge's handling
// of the loads of removed joints.
#include "spaceframe/model/joint_hosts_and_supports.h"

#include <random>

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/table_room.h"
#include "tests/spaceframe/model/joint_host_reference.h"
#include "tests/spaceframe/model/model_test_support.h"

namespace kiv3d {
namespace {

using testing::ModelTest;

class JointUpkeepTest : public ModelTest {
protected:
    int joint(float x, float y, float z)
    {
        JointRecord j;
        j.X = x;
        j.Y = y;
        j.Z = z;
        return AppendJoint(*s, j);
    }
    int member(int i, int j, int hingeI = 0, int hingeJ = 0, float ix = 100)
    {
        MemberRecord m;
        m.JointI = i;
        m.JointJ = j;
        m.HingeI = static_cast<std::int16_t>(hingeI);
        m.HingeJ = static_cast<std::int16_t>(hingeJ);
        m.Ix = ix;
        m.Section = "IPE200";
        return AppendMember(*s, m);
    }
};

// A beam 10 m along X at z = 3; the test point at x = 4 is off its line by `offset` in plan or height.
TEST_F(JointUpkeepTest, JointWithinTheToleranceOfABeamGetsItsEnds)
{
    struct Case {
        double dy, dz;
        bool on;
    };
    const Case cases[] = {{0.05, 0, true}, {0.15, 0, false}, {0, 0.05, true}, {0, 0.15, false},
                          {0.0999, 0.0999, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dy << " " << c.dz);
        const MemberHostTest test = TestJointOnMember({4, c.dy, 3 + c.dz}, {0, 0, 3}, {10, 0, 3});
        EXPECT_EQ(test, c.on ? MemberHostTest::OnMember : MemberHostTest::NotOn);
    }
    // Closer than 0.1 m to an end, or beyond it, is not between the ends.
    EXPECT_EQ(TestJointOnMember({0.05, 0, 3}, {0, 0, 3}, {10, 0, 3}), MemberHostTest::NotOn);
    EXPECT_EQ(TestJointOnMember({10.2, 0, 3}, {0, 0, 3}, {10, 0, 3}), MemberHostTest::NotOn);
    EXPECT_EQ(TestJointOnMember({9.85, 0, 3}, {0, 0, 3}, {10, 0, 3}), MemberHostTest::OnMember);
    // A column from z 0 to 4: a point 0.05 m beside it at mid-height is on it (e1 + e2 = 4.00125 < 4.1).
    EXPECT_EQ(TestJointOnMember({0.05, 0, 2}, {0, 0, 0}, {0, 0, 4}), MemberHostTest::OnVerticalMember);
    EXPECT_EQ(TestJointOnMember({0, 0.15, 2}, {0, 0, 0}, {0, 0, 4}), MemberHostTest::NotOn);
}

TEST_F(JointUpkeepTest, HostsFollowTheMembersInTableOrder)
{
    const int a = joint(0, 0, 0), b = joint(10, 0, 0), p = joint(5, 0.05f, 0), c = joint(0, 0.1f, 0),
              d = joint(10, 0.1f, 0);
    const int top = joint(5, 0.05f, 4), bottom = joint(5, 0.05f, -4);
    member(a, b);
    member(c, d);  // the later member on which p also lies wins
    member(p, top);
    member(bottom, p);
    AssignJointHostsByRule(*s);
    EXPECT_EQ(s->JointTable[p].HostJointI, c);
    EXPECT_EQ(s->JointTable[p].HostJointJ, d);
    EXPECT_EQ(s->JointTable[a].HostJointI, 0);
    // A joint on a vertical member takes it only when it has no host yet.
    const int mid = joint(5, 0.05f, 2);
    member(mid, joint(20, 0, 0));
    AssignJointHostsByRule(*s);
    EXPECT_EQ(s->JointTable[mid].HostJointI, p);
    EXPECT_EQ(s->JointTable[mid].HostJointJ, top);
}

TEST_F(JointUpkeepTest, AutomaticSupportsAtFreeMemberEnds)
{
    const int a = joint(0, 0, 0), b = joint(0, 0, 4), c = joint(6, 0, 4), d = joint(6, 0, 0), e = joint(12, 0, 0);
    const int f = joint(12, 0, 4);
    member(a, b, 0, 0);           // column on a fixed foot
    member(b, c);                 // beam: b and c are shared
    member(d, c, 2, 0);           // pinned foot
    member(e, f, 0, 0, 0);        // a member without Ix: roller
    member(c, f);
    s->JointTable[b].Support = 1;  // a support nobody typed on a shared joint goes
    s->JointTable[e].SupportChanged = 1;
    s->JointTable[e].Support = 2;  // typed: kept
    SetAutomaticSupports(*s);
    EXPECT_EQ(s->JointTable[a].Support, 1);
    EXPECT_EQ(s->JointTable[b].Support, 0);
    EXPECT_EQ(s->JointTable[d].Support, 2);
    EXPECT_EQ(s->JointTable[e].Support, 2);
    s->JointTable[e].SupportChanged = 0;
    SetAutomaticSupports(*s);
    EXPECT_EQ(s->JointTable[e].Support, 3);
}

// When a joint was removed its own load rows used to keep its number, which after the shift named the next
// joint: the loads moved to another joint. They are dropped; the loads of later joints follow their joints.
TEST_F(JointUpkeepTest, LoadsOfARemovedJointAreDropped)
{
    for (int k = 1; k <= 10; ++k) joint(static_cast<float>(k), k == 5 ? 1.0f : 0.0f, 0);
    for (int k = 1; k < 10; ++k) member(k, k + 1);
    // Member 5-6 removed, and 4-5 moved to 4-6: joint 5 is used by nothing (and lies 1 m beside 4-6, so
    // its load does not keep it).
    s->MemberTable[4].JointJ = 6;
    s->MemberTable[5] = s->MemberTable[9];
    s->MemberTable[9] = MemberRecord{};
    s->MemberCount = 8;
    for (const auto& [j, px] : {std::pair{5, 50.0f}, {6, 60.0f}, {10, 100.0f}}) {
        JointLoadRecord load;
        load.Joint = j;
        load.LoadCase = 1;
        load.Px = px;
        AppendJointLoad(*s, load);
    }
    PurgeJointsAfterStore(*s);
    EXPECT_EQ(s->JointCount, 9);
    EXPECT_EQ(s->JointTable[5].X, 6);
    ASSERT_EQ(JointLoadListLength(*s), 2);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 5);
    EXPECT_EQ(s->JointLoadTable[1].Px, 60);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 9);
    EXPECT_EQ(s->JointLoadTable[2].Px, 100);
    EXPECT_EQ(s->MemberTable[4].JointJ, 5);
    // A second run changes nothing.
    const auto joints = s->JointTable;
    PurgeJointsAfterStore(*s);
    EXPECT_TRUE(joints == s->JointTable);
}

// The use counts cover the whole joint table, not joints 0..10000 only.
TEST_F(JointUpkeepTest, JointsBeyondTenThousandAreCounted)
{
    for (int k = 1; k <= 10002; ++k) joint(static_cast<float>(k), 0, 0);
    for (int k = 1; k < 10002; ++k) member(k, k + 1);
    PurgeJointsAfterStore(*s);
    EXPECT_EQ(s->JointCount, 10002);
    EXPECT_EQ(s->JointTable[10002].Support, 1);
}

// The grid finds exactly the hosts the rule gives when every joint is tested against every member.
TEST_F(JointUpkeepTest, GridGivesTheSameHostsAsTestingEveryPair)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_real_distribution<float> jitter(-0.12f, 0.12f);
    for (int k = 0; k < 600; ++k)
        joint(static_cast<float>(grid(random)) * 2 + (k % 3 == 0 ? jitter(random) : 0.f),
              static_cast<float>(grid(random)) * 2, static_cast<float>(grid(random)) * 1.5f + (k % 4 == 0 ? jitter(random) : 0.f));
    std::uniform_int_distribution<int> pick(1, s->JointCount);
    for (int k = 0; k < 700; ++k) member(pick(random), pick(random));
    // Columns straight above each other.
    for (int k = 0; k < 20; ++k) {
        const int foot = joint(30, static_cast<float>(k), 0);
        member(foot, joint(30, static_cast<float>(k), 6));
        joint(30.05f, static_cast<float>(k), 3);
    }
    AssignJointHostsByRule(*s);
    const std::vector<std::pair<int, int>> expected = testing::HostsByEveryPair(*s);
    int hosted = 0;
    for (int j = 1; j <= s->JointCount; ++j) {
        ASSERT_EQ(s->JointTable[j].HostJointI, expected[static_cast<std::size_t>(j)].first) << j;
        ASSERT_EQ(s->JointTable[j].HostJointJ, expected[static_cast<std::size_t>(j)].second) << j;
        hosted += expected[static_cast<std::size_t>(j)].first != 0;
    }
    EXPECT_GT(hosted, 20);
}

}  // namespace
}  // namespace kiv3d
