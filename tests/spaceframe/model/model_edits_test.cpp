#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"

#include <array>
#include <cmath>

namespace kiv3d {
namespace {

class ModelEditsTest : public testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        NewModel(*s);
        host.calls.clear();
    }
    int joint(float x, float y, float z = 0)
    {
        JointRecord& j = s->JointTable[++s->JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
        return s->JointCount;
    }
    int member(int i, int j, bool selected = false)
    {
        MemberRecord& m = s->MemberTable[++s->MemberCount];
        m.Name = "B" + std::to_string(s->MemberCount);
        m.JointI = i;
        m.JointJ = j;
        m.Selected = selected ? 1 : 0;
        return s->MemberCount;
    }
    // A member between two new joints, made in this order.
    int memberBetween(std::array<float, 3> p, std::array<float, 3> q, bool selected = false)
    {
        const int i = joint(p[0], p[1], p[2]);
        const int j = joint(q[0], q[1], q[2]);
        return member(i, j, selected);
    }
    void memberLoad(int m, float q)
    {
        s->MemberLoadTable[++s->MemberLoadCount] = {m, 1, 2, 0, q, q, 0, 1000};
    }
    // A copy or move by the vector from plan point (0, 0) to (dx, dy), picked in free space.
    void apply(int tool, double dx, double dy)
    {
        s->MemberDrawMode = tool;
        s->MoveFromJoint = s->MoveToJoint = 0;
        s->PlanViewport = {10, 0, 0};  // 10 pixels per metre, origin at the screen's corner
        s->PickPointsX[1] = 0;
        s->PickPointsY[1] = 0;
        s->PickPointsX[2] = static_cast<float>(dx * 10);
        s->PickPointsY[2] = static_cast<float>(-dy * 10);
        ApplyMoveCopy(*s);
    }
};

TEST_F(ModelEditsTest, MoveCarriesTheEndJointsOfSelectedMembersOnly)
{
    const int a = joint(0, 0), b = joint(4, 0), c = joint(8, 0);
    member(a, b, true);
    member(b, c);
    apply(3, 1, 2);
    EXPECT_EQ(s->JointTable[a].X, 1);
    EXPECT_EQ(s->JointTable[a].Y, 2);
    EXPECT_EQ(s->JointTable[b].X, 5);
    EXPECT_EQ(s->JointTable[c].X, 8);  // the unselected member follows only through the shared joint
    EXPECT_EQ(s->MemberTable[1].Selected, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"HideSelectionTools", "RedrawAllViews"}));
}

TEST_F(ModelEditsTest, MoveWithNothingSelectedMovesNoJoint)
{
    memberBetween({0, 0}, {4, 0});
    apply(3, 1, 2);
    EXPECT_EQ(s->JointTable[1].X, 0);
    EXPECT_EQ(s->JointTable[2].X, 4);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ModelEditsTest, VectorFromPickedJoints)
{
    const int a = joint(0, 0), b = joint(3, 4);
    member(a, b, true);
    s->MemberDrawMode = 3;
    s->MoveFromJoint = a;
    s->MoveToJoint = b;
    ApplyMoveCopy(*s);
    EXPECT_EQ(s->JointTable[a].X, 3);
    EXPECT_EQ(s->JointTable[b].Y, 8);
}

TEST_F(ModelEditsTest, CopyAlongTheMemberSharesTheMeetingJoint)
{
    memberBetween({0, 0, 3}, {6, 0, 3}, true);
    apply(2, 6, 0);
    ASSERT_EQ(s->MemberCount, 2);
    ASSERT_EQ(s->JointCount, 3);
    EXPECT_EQ(s->MemberTable[2].JointI, 2);
    EXPECT_EQ(s->MemberTable[2].JointJ, 3);
    EXPECT_EQ(s->JointTable[3].X, 12);
    EXPECT_EQ(s->JointTable[3].Z, 3);
    EXPECT_EQ(s->MemberTable[2].PreviousNumber, 1);
}

TEST_F(ModelEditsTest, CopyByAZeroVectorLeavesTheModelUnchanged)
{
    memberBetween({0, 0}, {6, 0}, true);
    member(2, joint(6, 5), true);
    apply(2, 0, 0);
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(s->JointCount, 3);
}

TEST_F(ModelEditsTest, CopyOntoAnExistingMemberIsDroppedOnlyInTheSameDirection)
{
    // Members 0-6 at y = 0 (selected) and at y = 5: one from (0,5) to (6,5), one from (6,10) to (0,10).
    memberBetween({0, 0}, {6, 0}, true);
    memberBetween({0, 5}, {6, 5});
    apply(2, 0, 5);
    EXPECT_EQ(s->MemberCount, 2);

    NewModel(*s);
    memberBetween({0, 0}, {6, 0}, true);
    memberBetween({6, 5}, {0, 5});
    apply(2, 0, 5);
    ASSERT_EQ(s->MemberCount, 3);
    EXPECT_EQ(s->MemberTable[3].JointI, 4);  // joints merged, ends in the opposite order
    EXPECT_EQ(s->MemberTable[3].JointJ, 3);
    EXPECT_EQ(s->JointCount, 4);
}

TEST_F(ModelEditsTest, CopiedJointsMergeBelowOneCentimetre)
{
    const struct {
        double dy;
        int joints;
    } cases[] = {{5.009, 4}, {5.011, 6}};
    for (const auto& c : cases) {
        NewModel(*s);
        memberBetween({0, 0}, {6, 0}, true);
        memberBetween({0, 5}, {6, 5});
        apply(2, 0, c.dy);
        EXPECT_EQ(s->JointCount, c.joints) << c.dy;
    }
}

TEST_F(ModelEditsTest, CopyTakesTheMemberLoadsAlongWhenAsked)
{
    memberBetween({0, 0}, {6, 0}, true);
    member(2, joint(6, 5));
    memberLoad(1, -2);
    memberLoad(2, -3);
    memberLoad(1, -4);
    s->JointLoadTable[1] = {2, 1, 0, 0, -5, 0, 0, 0};
    apply(2, 0, 10);
    ASSERT_EQ(s->MemberCount, 3);
    ASSERT_EQ(s->MemberLoadCount, 5);
    EXPECT_EQ(s->MemberLoadTable[4].Member, 3);
    EXPECT_EQ(s->MemberLoadTable[4].Q1, -2);
    EXPECT_EQ(s->MemberLoadTable[5].Q1, -4);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 0);  // joint loads are not copied

    NewModel(*s);
    s->CopyWithLoads = 0;
    memberBetween({0, 0}, {6, 0}, true);
    memberLoad(1, -2);
    apply(2, 0, 10);
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(s->MemberLoadCount, 1);
}

TEST_F(ModelEditsTest, CopyThatWouldOverflowTheJointTableIsRefused)
{
    s->JointCount = ProgramState::JointBound - 1;
    for (int j = 1; j <= s->JointCount; ++j) s->JointTable[j].X = static_cast<float>(j);
    s->MemberTable[1] = {};
    s->MemberTable[1].JointI = 1;
    s->MemberTable[1].JointJ = 2;
    s->MemberTable[1].Selected = 1;
    s->MemberCount = 1;
    apply(2, 0, 10);  // needs two new joints, room for one
    EXPECT_EQ(s->JointCount, ProgramState::JointBound - 1);
    EXPECT_EQ(s->MemberCount, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("20000"), std::string::npos);
    EXPECT_EQ(s->MemberTable[1].Selected, 1);  // nothing changed, the selection stays for another try
}

TEST_F(ModelEditsTest, RenumberingAfterDeletingAMember)
{
    for (int k = 0; k < 5; ++k) memberBetween({float(k), 0, 0}, {float(k), 3, 0});
    for (int m = 1; m <= 5; ++m) memberLoad(m, float(-m));
    RenumberAfterDelete(*s, 0);
    for (int m = 3; m < 5; ++m) s->MemberTable[m] = s->MemberTable[m + 1];  // delete member 3
    s->MemberTable[5] = s->MemberTable[0];
    s->MemberCount = 4;
    RenumberAfterDelete(*s, 1);
    ASSERT_EQ(s->MemberLoadCount, 4);
    EXPECT_EQ(s->MemberLoadTable[3].Member, 3);
    EXPECT_EQ(s->MemberLoadTable[3].Q1, -4);
    EXPECT_EQ(s->MemberLoadTable[4].Member, 4);
    EXPECT_EQ(s->MemberLoadTable[4].Q1, -5);
    EXPECT_EQ(s->MemberLoadTable[5].Member, 0);
}

TEST_F(ModelEditsTest, RenumberingAfterDeletingAJoint)
{
    for (int k = 1; k <= 8; ++k) joint(float(k), 0);
    s->JointLoadTable[1] = {2, 1, 1, 0, 0, 0, 0, 0};
    s->JointLoadTable[2] = {7, 1, 2, 0, 0, 0, 0, 0};
    s->JointLoadTable[3] = {7, 2, 3, 0, 0, 0, 0, 0};
    RenumberAfterDelete(*s, 0);
    s->JointTable[7] = s->JointTable[8];  // delete joint 7
    s->JointTable[8] = s->JointTable[0];
    s->JointCount = 7;
    RenumberAfterDelete(*s, 1);
    EXPECT_EQ(s->JointLoadTable[1].Joint, 2);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 0);
}

TEST_F(ModelEditsTest, FullJointLoadListIsTranslatedNotCleared)
{
    for (int k = 1; k <= 3; ++k) joint(float(k), 0);
    for (int row = 1; row <= ProgramState::JointLoadListLimit; ++row)
        s->JointLoadTable[row] = {row % 3 + 1, 1, float(row), 0, 0, 0, 0, 0};
    RenumberAfterDelete(*s, 0);
    s->JointTable[1] = s->JointTable[2];  // delete joint 1
    s->JointTable[2] = s->JointTable[3];
    s->JointTable[3] = s->JointTable[0];
    s->JointCount = 2;
    RenumberAfterDelete(*s, 1);
    // Rows for joint 1 (every third row) go; joints 2 and 3 become 1 and 2; the first rows stay valid.
    EXPECT_EQ(s->JointLoadTable[1].Joint, 1);  // row 1 was joint 2
    EXPECT_EQ(s->JointLoadTable[1].Px, 1);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 2);
    EXPECT_EQ(s->JointLoadTable[2].Px, 2);
    EXPECT_EQ(s->JointLoadTable[3].Px, 4);
    int length = 0;
    while (s->JointLoadTable[length + 1].Joint != 0) ++length;
    EXPECT_EQ(length, 6667);
}

TEST_F(ModelEditsTest, PurgeRemovesUnusedJointsWithTheirLoads)
{
    const int a = joint(0, 0), lone = joint(9, 9), b = joint(6, 0), c = joint(6, 0, 3);
    member(a, b);
    member(b, c);
    s->JointLoadTable[1] = {lone, 1, 0, 0, -7, 0, 0, 0};
    s->JointLoadTable[2] = {c, 1, 0, 0, -2, 0, 0, 0};
    s->JointLoadTable[3] = {b, 2, 1, 0, 0, 0, 0, 0};
    PurgeUnusedJoints(*s);
    EXPECT_EQ(s->JointCount, 3);
    EXPECT_EQ(s->MemberTable[1].JointJ, 2);
    EXPECT_EQ(s->MemberTable[2].JointI, 2);
    EXPECT_EQ(s->MemberTable[2].JointJ, 3);
    // The load of the removed joint is gone; it did not move to the joint that took its number.
    EXPECT_EQ(s->JointLoadTable[1].Joint, 3);
    EXPECT_EQ(s->JointLoadTable[1].Pz, -2);
    EXPECT_EQ(s->JointLoadTable[2].Joint, 2);
    EXPECT_EQ(s->JointLoadTable[2].Px, 1);
    EXPECT_EQ(s->JointLoadTable[3].Joint, 0);
    EXPECT_EQ(s->JointTable[3].Y, 0);
    EXPECT_TRUE(s->JointTable[4] == s->JointTable[0]);
}

TEST_F(ModelEditsTest, PurgeKeepsAJointOnAMemberThatCarriesASupportOrALoad)
{
    // Beam 1 -> 2 along X and a column elsewhere, which is deleted; joint 3 lies on the beam at 3 m or 2 m
    // beside it. No member ends at it. Only a joint on a member that carries what the user gave it stays: a
    // typed support or a joint load. A support nobody typed (left from a member end) is not the user's.
    struct Case {
        const char* name;
        std::uint8_t support;
        bool typed;
        float pz;  // the joint load in case 1 (0: a load row of zeros)
        bool onMember;
        bool kept;
    };
    const Case cases[] = {
        {"support and load", 3, true, -4, true, true},
        {"support only", 2, true, 0, true, true},
        {"load only", 0, false, -4, true, true},
        {"neither", 0, false, 0, true, false},
        {"a support nobody typed", 1, false, 0, true, false},
        {"support and load off every member", 1, true, -4, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const int a = joint(0, 0), b = joint(6, 0);
        const int p = c.onMember ? joint(3, 0) : joint(3, 2);
        const int foot = joint(20, 0), top = joint(20, 0, 3);
        member(a, b);
        member(foot, top);
        s->JointTable[p].Support = c.support;
        s->JointTable[p].SupportChanged = c.typed ? 1 : 0;
        s->JointLoadTable[1] = {top, 1, 2, 0, 0, 0, 0, 0};
        s->JointLoadTable[2] = {p, 1, c.pz != 0 ? 1.5f : 0, 0, c.pz, 0, 0, 0};
        // The column goes, as a deletion does it: its row cleared, then the purge.
        s->MemberTable[2] = s->MemberTable[0];
        s->MemberCount = 1;
        PurgeUnusedJoints(*s);
        SCOPED_TRACE(c.name);
        // Joints 4 and 5 (the column's) go in every case; joint 3 goes or stays.
        ASSERT_EQ(s->JointCount, c.kept ? 3 : 2);
        EXPECT_EQ(s->MemberTable[1].JointI, 1);
        EXPECT_EQ(s->MemberTable[1].JointJ, 2);
        if (c.kept) {
            EXPECT_EQ(s->JointTable[3].X, 3);
            EXPECT_EQ(s->JointTable[3].Support, c.support);
            EXPECT_EQ(s->JointTable[3].HostJointI, 1);
            EXPECT_EQ(s->JointTable[3].HostJointJ, 2);
        }
        // The column top's load went with it; the kept joint's row stays, on its joint.
        if (c.kept) {
            EXPECT_EQ(s->JointLoadTable[1], (JointLoadRecord{3, 1, c.pz != 0 ? 1.5f : 0, 0, c.pz, 0, 0, 0}));
            EXPECT_EQ(s->JointLoadTable[2].Joint, 0);
        } else {
            EXPECT_EQ(s->JointLoadTable[1].Joint, 0);
        }
    }
}

TEST_F(ModelEditsTest, PurgeKeepsLoadedJointsOnASkewSlopingMemberTypedInDecimals)
{
    // A rafter from (1.25, 0.35, 2.75) to (7.85, 4.15, 5.05), skew in plan and sloping, and a column before it
    // that is deleted. Joint p lies on the rafter at 37 % of its length, 0.1 mm off its line across it (as
    // decimals typed on the joint page land, in single precision), loaded only in case 3; joint q at 80 %
    // holds a typed roller and a load in case 2. Both stay, renumbered, with their loads on their new numbers.
    const int foot = joint(0, 0), top = joint(0, 0, 3.3f);
    const int a = joint(1.25f, 0.35f, 2.75f), b = joint(7.85f, 4.15f, 5.05f);
    const double dx = 6.6, dy = 3.8, dz = 2.3, length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A unit vector across the rafter, horizontal: (-dy, dx, 0) / plan length.
    const double plan = std::hypot(dx, dy), ox = -dy / plan * 1e-4, oy = dx / plan * 1e-4;
    const auto at = [&](double t, double offX, double offY) {
        return joint(static_cast<float>(1.25 + t * dx + offX), static_cast<float>(0.35 + t * dy + offY),
                     static_cast<float>(2.75 + t * dz));
    };
    const int p = at(0.37, ox, oy), q = at(0.8, 0, 0);
    ASSERT_GT(0.37 * length, 0.1);
    member(foot, top);
    member(a, b);
    s->JointTable[q].Support = 3;
    s->JointTable[q].SupportChanged = 1;
    s->JointLoadTable[1] = {top, 1, 0, 0, 2.5f, 0, 0, 0};
    s->JointLoadTable[2] = {p, 3, 0.35f, 0, -1.2f, 0, 0, 0};
    s->JointLoadTable[3] = {q, 2, 0, 0, 0, 0, 0, 0.75f};
    s->MemberTable[1] = s->MemberTable[2];
    s->MemberTable[2] = s->MemberTable[0];
    s->MemberCount = 1;

    PurgeUnusedJoints(*s);

    ASSERT_EQ(s->JointCount, 4);
    EXPECT_EQ(s->MemberTable[1].JointI, 1);
    EXPECT_EQ(s->MemberTable[1].JointJ, 2);
    EXPECT_EQ(s->JointTable[4].Support, 3);
    for (const int j : {3, 4}) {
        EXPECT_EQ(s->JointTable[j].HostJointI, 1) << j;
        EXPECT_EQ(s->JointTable[j].HostJointJ, 2) << j;
    }
    EXPECT_EQ(s->JointLoadTable[1], (JointLoadRecord{3, 3, 0.35f, 0, -1.2f, 0, 0, 0}));
    EXPECT_EQ(s->JointLoadTable[2], (JointLoadRecord{4, 2, 0, 0, 0, 0, 0, 0.75f}));
    EXPECT_EQ(s->JointLoadTable[3].Joint, 0);
}

TEST_F(ModelEditsTest, PurgeFindsTheMemberAJointLiesOn)
{
    const int a = joint(0, 0), b = joint(10, 0), mid = joint(4, 0.05f), off = joint(4, 0.2f), top = joint(4, 0.2f, 5);
    member(a, b);
    member(mid, top);
    member(off, top);
    s->JointTable[a].HostJointI = 7;  // stale values are cleared
    PurgeUnusedJoints(*s);
    EXPECT_EQ(s->JointTable[a].HostJointI, 0);
    EXPECT_EQ(s->JointTable[mid].HostJointI, a);
    EXPECT_EQ(s->JointTable[mid].HostJointJ, b);
    EXPECT_EQ(s->JointTable[off].HostJointI, 0);  // 0.2 m off the line
}

TEST_F(ModelEditsTest, ClearSelectionOnlyActsWhenSomethingIsSelected)
{
    memberBetween({0, 0}, {1, 0});
    ClearSelection(*s);
    EXPECT_TRUE(host.calls.empty());
    s->JointTable[2].Selected = 1;
    ClearSelection(*s);
    EXPECT_EQ(s->JointTable[2].Selected, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"HideSelectionTools", "RedrawAllViews"}));
}

}  // namespace
}  // namespace kiv3d
