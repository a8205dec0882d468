#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/joint_hosts_and_supports.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"

#include <string>
#include <vector>

namespace kiv3d {
namespace {

class DataCleanupTest : public testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        NewModel(*s);
        host.calls.clear();
        host.messages.clear();
    }
    int joint(float x, float y, float z = 0)
    {
        JointRecord& j = s->JointTable[++s->JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
        return s->JointCount;
    }
    int member(const std::string& name, int i, int j)
    {
        MemberRecord& m = s->MemberTable[++s->MemberCount];
        m.Name = name;
        m.JointI = i;
        m.JointJ = j;
        return s->MemberCount;
    }
    void memberLoad(int m, float q) { s->MemberLoadTable[++s->MemberLoadCount] = {m, 1, 2, 0, q, q, 0, 1000}; }
    void jointLoad(int j, float pz)
    {
        int row = 1;
        while (s->JointLoadTable[row].Joint != 0) ++row;
        s->JointLoadTable[row] = {j, 1, 0, 0, pz, 0, 0, 0};
    }
    // (joint, Pz) of the joint-load list, up to its first row for joint 0.
    std::vector<std::pair<int, float>> jointLoads() const
    {
        std::vector<std::pair<int, float>> loads;
        for (int row = 1; s->JointLoadTable[row].Joint != 0; ++row)
            loads.emplace_back(s->JointLoadTable[row].Joint, s->JointLoadTable[row].Pz);
        return loads;
    }
    // (member, Q1) of the member loads 1..MemberLoadCount.
    std::vector<std::pair<int, float>> memberLoads() const
    {
        std::vector<std::pair<int, float>> loads;
        for (int row = 1; row <= s->MemberLoadCount; ++row)
            loads.emplace_back(s->MemberLoadTable[row].Member, s->MemberLoadTable[row].Q1);
        return loads;
    }
    std::vector<std::string> memberNames() const
    {
        std::vector<std::string> names;
        for (int m = 1; m <= s->MemberCount; ++m) names.push_back(s->MemberTable[m].Name.trimmed());
        return names;
    }
    static DataCleanupTicks only(DataCleanupOption option)
    {
        DataCleanupTicks ticks{};
        ticks[static_cast<std::size_t>(option) - 1] = true;
        return ticks;
    }
};

using Pairs = std::vector<std::pair<int, float>>;

// ---- Presets ----

TEST_F(DataCleanupTest, PresetsTickOnlyWhatTheModelNeeds)
{
    const int a = joint(0, 0), b = joint(4, 0), c = joint(4, 3);
    member("B1", a, b);
    member("C2", b, c);
    member("B3", c, a);
    EXPECT_EQ(DataCleanupPresets(*s), (DataCleanupTicks{false, false, false, false, false, false}));

    member("B4", b, a);  // reversed ends repeat nothing
    EXPECT_EQ(DataCleanupPresets(*s), (DataCleanupTicks{false, false, false, false, false, false}));

    member("B9", a, b);  // same ends, other name
    EXPECT_EQ(DataCleanupPresets(*s), (DataCleanupTicks{false, true, false, false, false, false}));

    member("B1", a, b);  // same ends and name
    EXPECT_EQ(DataCleanupPresets(*s), (DataCleanupTicks{false, true, true, false, false, false}));

    joint(4.005f, 3, 0);  // 5 mm from joint c
    EXPECT_EQ(DataCleanupPresets(*s), (DataCleanupTicks{true, true, true, false, false, false}));
}

TEST_F(DataCleanupTest, NamesRepeatOnlyAsWholeFieldsWithTheirCase)
{
    const int a = joint(0, 0), b = joint(4, 0);
    member("B1", a, b);
    member("b1", a, b);
    member("B1 ", a, b);  // trailing blanks are part of the padded field either way
    const DataCleanupTicks ticks = DataCleanupPresets(*s);
    EXPECT_TRUE(ticks[1]);
    EXPECT_TRUE(ticks[2]);  // "B1" and "B1 " are the same 12-character field
    RemoveRepeatedMembers(*s, true);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1", "b1"}));
}

// ---- Option 1: merging joints ----

struct MergeDistanceCase {
    const char* what;
    float x, y, z;  // the second joint; the first stands at the origin
    bool merged;
};

TEST_F(DataCleanupTest, JointsMergeWhenCloserThanTenMillimetresInSpace)
{
    // Distances by hand: √(3·0.004²) = 6.9 mm; √(3·0.006²) = 10.4 mm.
    const std::vector<MergeDistanceCase> cases{
        {"5 mm along X", 0.005f, 0, 0, true},
        {"10 mm along X", 0.01f, 0, 0, false},
        {"10 mm along Z", 0, 0, 0.01f, false},
        {"9.9 mm along Y", 0, 0.0099f, 0, true},
        {"6.9 mm in space", 0.004f, 0.004f, 0.004f, true},
        {"10.4 mm in space", 0.006f, 0.006f, 0.006f, false},
    };
    for (const MergeDistanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        joint(0, 0, 0);
        joint(c.x, c.y, c.z);
        joint(5, 0, 0);
        member("B1", 1, 3);
        member("B2", 2, 3);
        MergeCoincidentJoints(*s);
        EXPECT_EQ(s->JointCount, c.merged ? 2 : 3);
        EXPECT_EQ(s->MemberTable[2].JointI, c.merged ? 1 : 2);
    }
}

TEST_F(DataCleanupTest, OfThreeCoincidentJointsEachRepeatsTheOneBefore)
{
    joint(0, 0);
    joint(0.004f, 0);
    joint(0.008f, 0);  // 8 mm from the first, 4 mm from the second
    joint(9, 9);
    EXPECT_EQ(RepeatedJoints(*s), (std::vector<int>{0, 0, 1, 2, 0}));
    member("B1", 3, 4);
    MergeCoincidentJoints(*s);
    EXPECT_EQ(s->JointCount, 2);
    EXPECT_EQ(s->MemberTable[1].JointI, 1);
    EXPECT_EQ(s->MemberTable[1].JointJ, 2);
}

TEST_F(DataCleanupTest, MergingRenumbersMembersAndMovesLoadsToTheJointThatStays)
{
    // Six joints; joint 5 lies on joint 2.
    joint(0, 0);
    joint(4, 0);
    joint(8, 0);
    joint(0, 3);
    joint(4.003f, 0);
    joint(8, 3);
    member("B1", 1, 5);
    member("B2", 5, 3);
    member("C3", 3, 6);
    member("B4", 4, 6);
    jointLoad(5, 2.5f);
    jointLoad(6, 1.5f);
    jointLoad(4, 0.5f);
    s->JointTable[6].Support = 1;

    MergeCoincidentJoints(*s);

    ASSERT_EQ(s->JointCount, 5);
    EXPECT_EQ(s->JointTable[5].X, 8);  // the old joint 6
    EXPECT_EQ(s->JointTable[5].Y, 3);
    EXPECT_EQ(s->JointTable[5].Support, 1);
    EXPECT_EQ(s->JointTable[6], s->JointTable[0]);  // the row after the last is cleared
    EXPECT_EQ(s->MemberTable[1].JointJ, 2);
    EXPECT_EQ(s->MemberTable[2].JointI, 2);
    EXPECT_EQ(s->MemberTable[3].JointJ, 5);
    EXPECT_EQ(s->MemberTable[4].JointJ, 5);
    // The load of the joint merged away stays in the model, on the joint that stays.
    EXPECT_EQ(jointLoads(), (Pairs{{2, 2.5f}, {5, 1.5f}, {4, 0.5f}}));
    // One message names the merge, in the numbers the user saw.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("5 -> 2."), std::string::npos) << host.messages[0];
}

TEST_F(DataCleanupTest, ThreeMergedJointsGiveOneLoadRowPerCaseHoldingTheirSum)
{
    // Three joints within millimetres of each other at a place typed in decimals, each loaded in cases 1 and
    // 2 or one of them, a joint elsewhere loaded too. After the merge the joint that stays carries the sum
    // of each case in one row, as the joint page shows and edits it (it finds the first row of a joint and a
    // case), and the analysis adds it. By hand: case 1 Pz = -2 - 3 - 1 = -6, Px = 0.75; case 2 Px = 1.5,
    // My = 0.25 - 0.1 = 0.15.
    joint(2.35f, 1.2f, 3.3f);     // 1: pinned
    joint(7.85f, 1.2f, 3.3f);     // 2
    joint(2.354f, 1.2f, 3.3f);    // 3: 4 mm from 1, roller
    joint(2.358f, 1.203f, 3.3f);  // 4: 5 mm from 3, fixed
    member("B1", 4, 2);
    s->JointTable[1].Support = 2;
    s->JointTable[3].Support = 3;
    s->JointTable[4].Support = 1;
    s->JointLoadTable[1] = {1, 1, 0, 0, -2, 0, 0, 0};
    s->JointLoadTable[2] = {2, 1, 0, 0, -7, 0, 0, 0};
    s->JointLoadTable[3] = {3, 1, 0.75f, 0, -3, 0, 0, 0};
    s->JointLoadTable[4] = {3, 2, 1.5f, 0, 0, 0, 0.25f, 0};
    s->JointLoadTable[5] = {4, 2, 0, 0, 0, 0, -0.1f, 0};
    s->JointLoadTable[6] = {4, 1, 0, 0, -1, 0, 0, 0};

    MergeCoincidentJoints(*s);

    ASSERT_EQ(s->JointCount, 2);
    EXPECT_EQ(s->JointTable[1].Support, 1);
    EXPECT_EQ(s->MemberTable[1].JointI, 1);
    const int case1 = FindJointLoadRow(*s, 1, 1), case2 = FindJointLoadRow(*s, 1, 2);
    ASSERT_GT(case1, 0);
    ASSERT_GT(case2, 0);
    EXPECT_FLOAT_EQ(s->JointLoadTable[case1].Pz, -6);
    EXPECT_FLOAT_EQ(s->JointLoadTable[case1].Px, 0.75f);
    EXPECT_FLOAT_EQ(s->JointLoadTable[case2].Px, 1.5f);
    EXPECT_FLOAT_EQ(s->JointLoadTable[case2].My, 0.15f);
    // One row per joint and case: the joint elsewhere keeps its own, now on joint 2.
    int rows = 0;
    for (int row = 1; s->JointLoadTable[row].Joint != 0; ++row) ++rows;
    EXPECT_EQ(rows, 3);
    const int other = FindJointLoadRow(*s, 2, 1);
    ASSERT_GT(other, 0);
    EXPECT_EQ(s->JointLoadTable[other].Pz, -7);
}

TEST_F(DataCleanupTest, MembersWhoseEndsMergeAreRemovedWithTheirLoadsAndCounted)
{
    joint(0, 0);
    joint(0.002f, 0);  // merges into joint 1
    joint(4, 0);
    joint(4, 0.004f);  // merges into joint 3
    member("B1", 1, 3);
    member("B2", 1, 2);  // 2 mm long: both ends become joint 1
    member("B3", 2, 4);  // becomes a second 1 -> 3, kept (a repeat, not zero length)
    member("B4", 4, 3);  // both ends become joint 3
    member("C5", 3, 3);  // already without length: not a merge's doing, left alone
    memberLoad(1, 1);
    memberLoad(2, 2);
    memberLoad(3, 3);
    memberLoad(4, 4);
    memberLoad(5, 5);

    MergeCoincidentJoints(*s);

    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1", "B3", "C5"}));
    EXPECT_EQ(s->MemberTable[2].JointI, 1);
    EXPECT_EQ(s->MemberTable[2].JointJ, 2);
    EXPECT_EQ(s->MemberTable[4], s->MemberTable[0]);
    EXPECT_EQ(memberLoads(), (Pairs{{1, 1}, {2, 3}, {3, 5}}));
    EXPECT_EQ(s->MemberLoadTable[4], s->MemberLoadTable[0]);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("2 "), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find("birlestigi"), std::string::npos) << host.messages[0];

    SetUp();
    s->LanguageFlag = 1;
    joint(0, 0);
    joint(0.002f, 0);
    member("B1", 1, 2);
    MergeCoincidentJoints(*s);
    EXPECT_EQ(s->MemberCount, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("2 into 1. 1 members whose two ends merged"), std::string::npos) << host.messages[0];
}

TEST_F(DataCleanupTest, MergingKeepsTheSupportOfAJointMergedAway)
{
    // Joint 3 repeats joint 1 and holds the only support of that place; joint 4 repeats joint 2, and both of
    // those hold a support: the joint that stays keeps its own.
    joint(0, 0);
    joint(5, 0);
    joint(0.003f, 0);
    joint(5, 0.002f);
    s->JointTable[3].Support = 2;
    s->JointTable[3].SupportChanged = 1;
    s->JointTable[2].Support = 1;
    s->JointTable[4].Support = 3;
    member("B1", 3, 4);
    MergeCoincidentJoints(*s);
    ASSERT_EQ(s->JointCount, 2);
    EXPECT_EQ(s->JointTable[1].Support, 2);
    EXPECT_EQ(s->JointTable[1].SupportChanged, 1);
    EXPECT_EQ(s->JointTable[2].Support, 1);
    EXPECT_EQ(s->MemberTable[1].JointI, 1);
    EXPECT_EQ(s->MemberTable[1].JointJ, 2);
}

TEST_F(DataCleanupTest, TheMergedJointKeepsTheStrongerOfTheTwoSupports)
{
    // Joint 2 lies 5 mm from joint 1 and merges into it. The codes hold ever more directions: none (0) <
    // roller (3: dz) < pinned (2: dx dy dz) < fixed (1: all six). Of two typed supports, or of two set for
    // member ends, the joint that stays holds the stronger, so no restraint is lost. A typed support goes
    // before one set for a member end, which is set again by the next joint page store.
    struct Case {
        std::uint8_t kept;
        bool keptTyped;
        std::uint8_t merged;
        bool mergedTyped;
        std::uint8_t expected;
        bool expectedTyped;
    };
    const Case cases[] = {
        // Both typed, or both set for member ends: the stronger.
        {2, true, 1, true, 1, true}, {1, true, 2, true, 1, true}, {3, true, 1, true, 1, true},
        {3, true, 2, true, 2, true}, {2, true, 3, true, 2, true}, {2, true, 2, true, 2, true},
        {3, false, 1, false, 1, false}, {1, false, 2, false, 1, false}, {2, false, 2, false, 2, false},
        // One side without a support: the other.
        {0, false, 3, true, 3, true}, {0, false, 1, true, 1, true}, {1, true, 0, false, 1, true},
        {0, false, 1, false, 1, false}, {0, false, 0, false, 0, false},
        // A typed support and one set for a member end: the typed one, stronger or not.
        {1, false, 2, true, 2, true}, {2, false, 3, true, 3, true}, {2, false, 1, true, 1, true},
        {3, true, 1, false, 3, true}, {2, true, 2, false, 2, true},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(::testing::Message() << "kept " << int(c.kept) << (c.keptTyped ? " typed" : "") << ", merged "
                                          << int(c.merged) << (c.mergedTyped ? " typed" : ""));
        joint(0, 0);
        joint(0.005f, 0);
        joint(4, 0);
        member("B1", 2, 3);
        s->JointTable[1].Support = c.kept;
        s->JointTable[1].SupportChanged = c.keptTyped ? 1 : 0;
        s->JointTable[2].Support = c.merged;
        s->JointTable[2].SupportChanged = c.mergedTyped ? 1 : 0;
        MergeCoincidentJoints(*s);
        ASSERT_EQ(s->JointCount, 2);
        EXPECT_EQ(s->JointTable[1].Support, c.expected);
        EXPECT_EQ(s->JointTable[1].SupportChanged, c.expectedTyped ? 1 : 0);
        EXPECT_EQ(s->MemberTable[1].JointI, 1);
    }
}

TEST_F(DataCleanupTest, ATypedSupportMergedIntoAMemberEndsSupportOutlastsTheNextStore)
{
    // A column 1 -> 2 whose free foot, joint 1, carries the support set for a free member end (fixed, not
    // typed), and a beam 3 -> 4 whose end joint 3, 5 mm from the foot, carries a support the user typed.
    // After the merge joint 1 ends two members: the support set for a free end no longer applies, and every
    // joint page store sets the supports of member ends again. The typed support must outlast that store,
    // whether it is weaker than the set one (a pin) or as strong (fixed).
    for (const std::uint8_t typed : {std::uint8_t{2}, std::uint8_t{1}, std::uint8_t{3}}) {
        SCOPED_TRACE(int(typed));
        SetUp();
        joint(0, 0, 0);
        joint(0, 0, 3.3f);
        joint(0.005f, 0, 0);
        joint(4.75f, 0, 0);
        s->MemberTable[member("C1", 1, 2)].Ix = 8356;
        s->MemberTable[member("B1", 3, 4)].Ix = 8356;
        SetAutomaticSupports(*s);
        ASSERT_EQ(s->JointTable[1].Support, 1);
        ASSERT_EQ(s->JointTable[1].SupportChanged, 0);
        s->JointTable[3].Support = typed;
        s->JointTable[3].SupportChanged = 1;

        MergeCoincidentJoints(*s);
        ASSERT_EQ(s->JointCount, 3);
        SetAutomaticSupports(*s);  // as the next store on a joint page does

        EXPECT_EQ(s->JointTable[1].Support, typed);
        EXPECT_EQ(s->JointTable[1].SupportChanged, 1);
    }
}

TEST_F(DataCleanupTest, TheMergeSaysWhichJointsItMergedAndWhichSupportMoved)
{
    s->LanguageFlag = 1;
    joint(0, 0);          // 1: pinned
    joint(5, 0);          // 2
    joint(0.005f, 0);     // 3: fixed, merges into 1
    joint(5, 0.002f);     // 4: merges into 2
    joint(5.004f, 0);     // 5: merges into 4, so into 2
    member("B1", 3, 4);
    member("B2", 1, 5);
    s->JointTable[1].Support = 2;
    s->JointTable[3].Support = 1;
    MergeCoincidentJoints(*s);
    ASSERT_EQ(s->JointCount, 2);
    EXPECT_EQ(s->JointTable[1].Support, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              "3 joints were merged into the joint at their place (numbers before the clean-up): 3 into 1, 4 into 2, "
              "5 into 2. Joint 1 takes the fixed support of joint 3.");

    SetUp();
    s->LanguageFlag = 0;
    joint(0, 0);
    joint(0.005f, 0);
    joint(4, 0);
    member("B1", 2, 3);
    s->JointTable[2].Support = 3;
    MergeCoincidentJoints(*s);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "1 dugum bulundugu yerdeki dugumle birlestirildi (temizlemeden onceki numaralar): 2 -> 1. "
                                "1 nolu dugum 2 nolu dugumun kayici mesnedini aldi.");
}

TEST_F(DataCleanupTest, MergingRebuildsTheHostFieldsFromTheGeometry)
{
    joint(0, 0);    // 1
    joint(10, 0);   // 2
    joint(5, 0);    // 3: lies on member 1 -> 2
    joint(5, 4);    // 4
    joint(5, 0.003f, 0);  // 5: repeats 3
    joint(20, 20);  // 6: on no member
    member("B1", 1, 2);
    member("C2", 5, 4);
    s->JointTable[6].HostJointI = 1;  // stale values from before
    s->JointTable[6].HostJointJ = 2;

    MergeCoincidentJoints(*s);

    ASSERT_EQ(s->JointCount, 5);
    EXPECT_EQ(s->MemberTable[2].JointI, 3);
    EXPECT_EQ(s->JointTable[3].HostJointI, 1);
    EXPECT_EQ(s->JointTable[3].HostJointJ, 2);
    for (const int j : {1, 2, 4, 5}) {
        EXPECT_EQ(s->JointTable[j].HostJointI, 0) << j;
        EXPECT_EQ(s->JointTable[j].HostJointJ, 0) << j;
    }
}

TEST_F(DataCleanupTest, MergingWithNothingToMergeChangesNothing)
{
    joint(0, 0);
    joint(4, 0);
    member("B1", 1, 2);
    s->JointTable[1].HostJointI = 7;  // whatever stands there stays
    jointLoad(2, 1);
    const ProgramState before = *s;
    MergeCoincidentJoints(*s);
    EXPECT_EQ(s->JointTable, before.JointTable);
    EXPECT_EQ(s->MemberTable, before.MemberTable);
    EXPECT_EQ(s->JointLoadTable, before.JointLoadTable);
}

// ---- Options 2 and 3: repeated members ----

TEST_F(DataCleanupTest, RepeatedMemberGoesAndItsLoadsMoveToTheTwinThatStays)
{
    joint(0, 0);
    joint(4, 0);
    joint(4, 3);
    member("B1", 1, 2);
    member("B7", 1, 2);
    member("C3", 2, 3);
    member("B8", 2, 1);  // reversed: no repeat
    memberLoad(1, 1);
    memberLoad(2, 2);
    memberLoad(3, 3);
    memberLoad(4, 4);

    RunDataCleanup(*s, only(DataCleanupOption::RemoveRepeatedMembers));

    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1", "C3", "B8"}));
    EXPECT_EQ(s->MemberTable[4], s->MemberTable[0]);
    EXPECT_EQ(s->MemberTable[5], s->MemberTable[0]);
    EXPECT_EQ(memberLoads(), (Pairs{{1, 1}, {1, 2}, {2, 3}, {3, 4}}));
}

TEST_F(DataCleanupTest, SameNameOptionKeepsTwinsWithOtherNamesAndDecidesWhenBothAreTicked)
{
    joint(0, 0);
    joint(4, 0);
    member("B1", 1, 2);
    member("B7", 1, 2);
    member("B1", 1, 2);
    memberLoad(3, 3);

    DataCleanupTicks both{};
    both[1] = both[2] = true;
    RunDataCleanup(*s, both);

    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1", "B7"}));
    EXPECT_EQ(memberLoads(), (Pairs{{1, 3}}));

    RunDataCleanup(*s, only(DataCleanupOption::RemoveRepeatedSameNameMembers));
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1", "B7"}));
}

TEST_F(DataCleanupTest, MergeRunsBeforeTheRepeatedMemberCheck)
{
    joint(0, 0);
    joint(4, 0);
    joint(4.004f, 0);
    member("B1", 1, 2);
    member("B2", 1, 3);  // repeats B1 once joint 3 is merged into joint 2
    memberLoad(2, 2);
    DataCleanupTicks ticks{};
    ticks[0] = ticks[1] = true;
    RunDataCleanup(*s, ticks);
    EXPECT_EQ(s->JointCount, 2);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(memberLoads(), (Pairs{{1, 2}}));
}

// ---- Options 4 and 5 ----

TEST_F(DataCleanupTest, DeletingAllLoadsEmptiesTheLoadTablesOnly)
{
    joint(0, 0);
    joint(4, 0);
    member("B1", 1, 2);
    memberLoad(1, 1);
    memberLoad(1, 2);
    jointLoad(1, 1);
    jointLoad(2, 2);

    RunDataCleanup(*s, only(DataCleanupOption::DeleteMemberLoads));
    EXPECT_EQ(s->MemberLoadCount, 0);
    EXPECT_EQ(s->MemberLoadTable[1], s->MemberLoadTable[0]);
    EXPECT_EQ(s->MemberLoadTable[2], s->MemberLoadTable[0]);
    EXPECT_EQ(jointLoads().size(), 2u);

    RunDataCleanup(*s, only(DataCleanupOption::DeleteJointLoads));
    EXPECT_TRUE(jointLoads().empty());
    EXPECT_EQ(s->JointLoadTable[2], s->JointLoadTable[0]);
    EXPECT_EQ(s->MemberCount, 1);
    EXPECT_EQ(s->JointCount, 2);
}

TEST_F(DataCleanupTest, FullTablesAreCleanedWithoutWritingPastTheirEnds)
{
    // Full member and member-load tables: the rows cleared after the kept ones end at the tables' last rows.
    joint(0, 0);
    joint(4, 0);
    for (int m = 1; m <= ProgramState::MemberBound; ++m) member("B" + std::to_string(m), 1, 2);
    for (int row = 1; row <= ProgramState::MemberLoadBound; ++row) memberLoad(row, static_cast<float>(row));
    RemoveRepeatedMembers(*s, false);
    EXPECT_EQ(s->MemberCount, 1);
    EXPECT_EQ(s->MemberLoadCount, ProgramState::MemberLoadBound);  // every load now on the member kept
    EXPECT_EQ(s->MemberLoadTable[ProgramState::MemberLoadBound].Member, 1);
    EXPECT_EQ(s->MemberTable.size(), static_cast<std::size_t>(ProgramState::MemberBound) + 1);
    DeleteAllMemberLoads(*s);
    EXPECT_EQ(s->MemberLoadCount, 0);
    EXPECT_EQ(s->MemberLoadTable[ProgramState::MemberLoadBound], s->MemberLoadTable[0]);
    EXPECT_EQ(s->MemberLoadTable.size(), static_cast<std::size_t>(ProgramState::MemberLoadBound) + 1);
}

// ---- Option 6 ----

TEST_F(DataCleanupTest, VerticalBeamBecomesTheNextColumnAndFlatColumnTheNextBeam)
{
    joint(0, 0, 0);
    joint(0, 0, 3);
    joint(6, 0, 3);
    joint(6, 0, 0);
    member("C1", 1, 2);
    member("C5", 4, 3);
    member("B4", 1, 2);  // vertical: the highest C number is 5
    member("C2", 2, 3);  // flat: the highest B number is 4
    member("B9", 2, 3);  // a beam that is a beam
    member("b2", 4, 3);  // lower case counts too
    RunDataCleanup(*s, only(DataCleanupOption::CorrectMemberNames));
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"C1", "C5", "C6", "B10", "B9", "C7"}));
    // The counters as they stood for the last renaming.
    EXPECT_EQ(s->MemberNameCounters[0], 11);
    EXPECT_EQ(s->MemberNameCounters[1], 7);
}

TEST_F(DataCleanupTest, EachRenamingSeesTheNamesAsTheyAreThen)
{
    joint(0, 0, 0);
    joint(4, 0, 0);
    joint(4, 0, 3);
    member("C5", 1, 2);  // flat: the highest B number is 3, so B4; and C5 is gone
    member("B1", 2, 3);  // vertical: no C name is left, so C1
    member("B3", 1, 1);  // no length at all: becomes a column and stays one
    RunDataCleanup(*s, only(DataCleanupOption::CorrectMemberNames));
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"B4", "C1", "C2"}));
}

TEST_F(DataCleanupTest, NothingTickedChangesNothing)
{
    joint(0, 0);
    joint(0.001f, 0);
    member("B1", 1, 2);
    member("B1", 1, 2);
    memberLoad(1, 1);
    jointLoad(1, 1);
    const ProgramState before = *s;
    RunDataCleanup(*s, DataCleanupTicks{});
    EXPECT_EQ(s->JointTable, before.JointTable);
    EXPECT_EQ(s->MemberTable, before.MemberTable);
    EXPECT_EQ(s->MemberLoadTable, before.MemberLoadTable);
    EXPECT_EQ(s->JointLoadTable, before.JointLoadTable);
}

}  // namespace
}  // namespace kiv3d
