#include "spaceframe/model/member_load_apply.h"
#include "tests/spaceframe/model/member_load_row.h"

#include "model_test_support.h"

#include <vector>

namespace kiv3d::testing {
namespace {

// A uniform load q1 over the whole member.
MemberLoadRecord Load(int member, int loadCase, float q1, int type = 1)
{
    return kiv3d::testing::MemberLoadRow(member, loadCase, q1, q1, 0, 1000, 2, type);
}

// Members 1..3 are beams along X, member 4 a column; members 1, 2 and 4 are selected.
class MemberLoadApply : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        const float joints[5][3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {0, 0, 3}};
        for (const auto& j : joints) {
            JointRecord& joint = s->JointTable[static_cast<std::size_t>(++s->JointCount)];
            joint.X = j[0];
            joint.Y = j[1];
            joint.Z = j[2];
        }
        const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 5}};
        for (const auto& e : ends) {
            MemberRecord& member = s->MemberTable[static_cast<std::size_t>(++s->MemberCount)];
            member.JointI = e[0];
            member.JointJ = e[1];
        }
        for (const int m : {1, 2, 4}) s->MemberTable[static_cast<std::size_t>(m)].Selected = 1;
        s->LoadCaseCount = 3;
    }
    void SetTable(const std::vector<MemberLoadRecord>& rows)
    {
        for (std::size_t n = 0; n < rows.size(); ++n) s->MemberLoadTable[n + 1] = rows[n];
        s->MemberLoadCount = static_cast<std::int32_t>(rows.size());
    }
    void SetPending(const std::vector<MemberLoadRecord>& rows)
    {
        for (std::size_t n = 0; n < rows.size(); ++n) s->PendingMemberLoads[n + 1] = rows[n];
    }
    std::vector<MemberLoadRecord> Table() const
    {
        return {s->MemberLoadTable.begin() + 1, s->MemberLoadTable.begin() + 1 + s->MemberLoadCount};
    }
};

TEST_F(MemberLoadApply, ReplaceLeavesEachSelectedMemberTheNewRowOfTheCaseAndOthersOnce)
{
    SetTable({Load(1, 1, 5), Load(3, 1, 7), Load(1, 1, 6), Load(2, 1, 8), Load(2, 1, 9), Load(2, 2, 4)});
    SetPending({Load(0, 1, 1)});
    s->MemberLoadEditMode = 0;
    s->MemberLoadEditCase = 1;
    ASSERT_TRUE(ApplyPendingMemberLoads(*s));
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 1), Load(3, 1, 7), Load(2, 1, 1), Load(2, 2, 4), Load(4, 1, 1)}));
}

TEST_F(MemberLoadApply, ReplaceReplacesEveryCaseThatHasNewRowsNotOnlyTheCaseLastShown)
{
    // Loads typed in case 1 and in case 2, the editor closed on case 2: member 1's old load of case 1 is
    // replaced too, instead of the new one being added beside it (which would double the case's load).
    SetTable({Load(1, 1, 5), Load(1, 3, 6)});
    SetPending({Load(0, 1, 1), Load(0, 2, 2)});
    s->MemberLoadEditMode = 0;
    s->MemberLoadEditCase = 2;
    for (const int m : {2, 4}) s->MemberTable[static_cast<std::size_t>(m)].Selected = 0;
    ASSERT_TRUE(ApplyPendingMemberLoads(*s));
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 1), Load(1, 3, 6), Load(1, 2, 2)}));
}

TEST_F(MemberLoadApply, AddKeepsEveryRowAndTheColumnTakesOnlyLocalLoads)
{
    SetTable({Load(1, 1, 5), Load(3, 1, 7)});
    SetPending({Load(0, 1, 1, 0), Load(0, 2, 2, 1)});
    s->MemberLoadEditMode = 1;
    ASSERT_TRUE(ApplyPendingMemberLoads(*s));
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 5), Load(3, 1, 7), Load(1, 1, 1, 0), Load(1, 2, 2, 1),
                                    Load(2, 1, 1, 0), Load(2, 2, 2, 1), Load(4, 2, 2, 1)}));
}

TEST_F(MemberLoadApply, AFullTableRefusesTheApplyAndChangesNothing)
{
    SetTable(std::vector<MemberLoadRecord>(ProgramState::MemberLoadBound - 2, Load(3, 1, 7)));
    SetPending({Load(0, 1, 1)});
    s->MemberLoadEditMode = 1;
    EXPECT_FALSE(ApplyPendingMemberLoads(*s));
    EXPECT_EQ(s->MemberLoadCount, ProgramState::MemberLoadBound - 2);
    EXPECT_EQ(s->MemberLoadTable[static_cast<std::size_t>(s->MemberLoadCount)], Load(3, 1, 7));
    EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace kiv3d::testing
