// Deleting the record shown on a data-entry page.
#include "spaceframe/model/record_deletion.h"

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/profile_library.h"
#include "spaceframe/model/table_room.h"
#include "tests/spaceframe/model/model_test_support.h"

namespace kiv3d {
namespace {

using testing::ModelTest;

class RecordDeletionTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        s->ProgramFolder = folder.string();
        for (int k = 1; k <= 10; ++k) {
            ProfileRecord& p = s->ProfileTable[k];
            p.Name = "P" + std::to_string(k);
            p.Type = 1;
            p.H = static_cast<std::int16_t>(100 + k);
            p.B = 50;
        }
        s->ProfileCount = s->LibraryProfileCount = 10;
        for (int k = 1; k <= 6; ++k) {
            JointRecord j;
            j.X = static_cast<float>(k);
            AppendJoint(*s, j);
        }
        for (int k = 1; k <= 5; ++k) {
            MemberRecord m;
            m.Name = "B" + std::to_string(k);
            m.JointI = k;
            m.JointJ = k + 1;
            m.Section = "IPE200";
            AppendMember(*s, m);
            MemberLoadRecord load;
            load.Member = k;
            load.LoadCase = 1;
            load.Q1 = load.Q2 = static_cast<float>(k);
            AppendMemberLoad(*s, load);
        }
    }
};

TEST_F(RecordDeletionTest, DeletingProfile3Of10SavesNineProfiles)
{
    const RecordDeletion result = DeleteRecord(*s, 10, 3);
    EXPECT_TRUE(result.Deleted);
    EXPECT_EQ(s->ProfileCount, 9);
    EXPECT_EQ(s->ProfileTable[3].Name.trimmed(), "P4");
    EXPECT_EQ(s->ProfileTable[9].Name.trimmed(), "P10");
    EXPECT_EQ(s->ProfileTable[10], ProfileRecord{});
    auto again = freshState();
    again->ProgramFolder = folder.string();
    LoadProfileLibrary(*again);
    EXPECT_EQ(again->ProfileCount, 9);
    EXPECT_EQ(again->ProfileTable[3].Name.trimmed(), "P4");
}

// Deleting a profile that members still use is refused, naming those members.
TEST_F(RecordDeletionTest, ProfileInUseIsKeptAndItsMembersNamed)
{
    s->MemberTable[2].Section = "P4";
    s->MemberTable[5].Section = "P4";
    const RecordDeletion result = DeleteRecord(*s, 10, 4);
    EXPECT_FALSE(result.Deleted);
    EXPECT_EQ(s->ProfileCount, 10);
    EXPECT_NE(result.Message.find("2, 5"), std::string::npos) << result.Message;
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "KIV3D.PRO"));
}

TEST_F(RecordDeletionTest, DeletingMember2Of5RenumbersTheLoads)
{
    EXPECT_TRUE(DeleteRecord(*s, 13, 2).Deleted);
    EXPECT_EQ(s->MemberCount, 4);
    EXPECT_EQ(s->MemberTable[2].Name.trimmed(), "B3");
    EXPECT_EQ(s->MemberTable[5], MemberRecord{});
    // The loads of members 3..5 now name members 2..4; member 2's load went with it.
    int found = 0;
    for (int row = 1; row <= s->MemberLoadCount; ++row) {
        const MemberLoadRecord& load = s->MemberLoadTable[row];
        if (load.Member <= 0) continue;
        ++found;
        EXPECT_EQ(load.Q1, load.Member == 1 ? 1.f : static_cast<float>(load.Member + 1));
    }
    EXPECT_EQ(found, 4);
}

TEST_F(RecordDeletionTest, NumbersOutsideTheTableDeleteNothing)
{
    for (const auto& [kind, record] : {std::pair{10, 11}, {10, 0}, {13, 6}, {13, -1}, {11, 1}, {15, 2}}) {
        EXPECT_FALSE(DeleteRecord(*s, kind, record).Deleted);
    }
    EXPECT_EQ(s->ProfileCount, 10);
    EXPECT_EQ(s->MemberCount, 5);
    EXPECT_EQ(s->JointCount, 6);
}

// A full table has no blank row after its last record to move up: the last place is cleared with row 0.
TEST_F(RecordDeletionTest, DeletingFromAFullTableClearsTheLastRow)
{
    for (int k = 11; k <= ProgramState::ProfileBound; ++k) {
        s->ProfileTable[k].Name = "Q" + std::to_string(k);
        s->ProfileTable[k].Type = 4;
        s->ProfileTable[k].H = 60;
    }
    s->ProfileCount = ProgramState::ProfileBound;
    EXPECT_TRUE(DeleteRecord(*s, 10, ProgramState::ProfileBound).Deleted);
    EXPECT_EQ(s->ProfileCount, ProgramState::ProfileBound - 1);
    EXPECT_EQ(s->ProfileTable[ProgramState::ProfileBound], ProfileRecord{});
    EXPECT_EQ(s->ProfileTable[ProgramState::ProfileBound - 1].Name.trimmed(), "Q999");
}

}  // namespace
}  // namespace kiv3d
