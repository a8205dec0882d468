#include "spaceframe/model/member_load_editing.h"
#include "tests/spaceframe/model/member_load_row.h"

#include "model_test_support.h"

#include <vector>

namespace kiv3d::testing {
namespace {

using member_load_rows::Load;

class MemberLoadEditing : public ModelTest {
protected:
    void SetTable(const std::vector<MemberLoadRecord>& rows)
    {
        SetMemberLoadTable(*s, rows);
        s->MemberCount = 5;
        s->LoadCaseCount = 4;
    }
    std::vector<MemberLoadRecord> Table() const { return MemberLoadTableRows(*s); }
    MemberLoadRecord& Line(int n) { return s->MemberLoadEditBuffer[static_cast<std::size_t>(n)]; }
    const MemberLoadEditTarget member1{1};
    const MemberLoadEditTarget pending{0};
};

TEST_F(MemberLoadEditing, OpensOnTheMembersLoadsOfTheCaseInTableOrderAndACaseChangeStoresTheCaseLeft)
{
    SetTable({Load(1, 1, 1), Load(2, 1, 9), Load(1, 2, 5), Load(1, 1, 2)});
    s->MemberLoadEditCase = 1;
    EXPECT_EQ(LoadMemberLoads(*s, member1), 2);
    EXPECT_EQ(Line(1).Q1, 1);
    EXPECT_EQ(Line(2).Q1, 2);
    EXPECT_TRUE(IsEmptyLoad(Line(3)));

    Line(2).Q1 = 7;  // typed over before the case changes
    ASSERT_TRUE(SwitchMemberLoadCase(*s, member1, 2));
    EXPECT_EQ(Line(1).Q1, 5);
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 1), Load(2, 1, 9), Load(1, 2, 5), Load(1, 1, 7)}));
}

TEST_F(MemberLoadEditing, DeletingOneOfThreeLinesKeepsTheOtherMembersRowsOnceEach)
{
    SetTable({Load(1, 1, 1), Load(1, 1, 2), Load(1, 1, 3), Load(2, 1, 8), Load(3, 1, 9)});
    s->MemberLoadEditCase = 1;
    LoadMemberLoads(*s, member1);
    DeleteEditLine(*s, 2);
    EXPECT_EQ(Line(2).Q1, 3);
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 1), Load(1, 1, 3), Load(2, 1, 8), Load(3, 1, 9)}));
    EXPECT_TRUE(s->MemberLoadTable[5] == MemberLoadRecord{});
}

TEST_F(MemberLoadEditing, EveryLineWithALoadIsStoredAlsoAfterAnEmptyLine)
{
    // Line 4 empty, line 5 typed: both lines before and the one after reach the table, in order.
    SetTable({Load(2, 1, 8)});
    s->MemberLoadEditCase = 1;
    LoadMemberLoads(*s, member1);
    Line(1) = Load(0, 0, 1);
    Line(2) = Load(0, 0, 2);
    Line(3) = Load(0, 0, 3);
    Line(5) = Load(0, 0, 5);
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(Table(), (std::vector{Load(2, 1, 8), Load(1, 1, 1), Load(1, 1, 2), Load(1, 1, 3), Load(1, 1, 5)}));
}

TEST_F(MemberLoadEditing, ThirtyFullLinesAreStoredAsThirtyRows)
{
    SetTable({});
    s->MemberLoadEditCase = 3;
    LoadMemberLoads(*s, member1);
    for (int n = 1; n <= 30; ++n) Line(n) = Load(0, 0, static_cast<float>(n));
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    ASSERT_EQ(s->MemberLoadCount, 30);
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(s->MemberLoadTable[static_cast<std::size_t>(n)], Load(1, 3, float(n)));
}

TEST_F(MemberLoadEditing, AZeroLoadRowInTheMiddleHidesNoLaterRow)
{
    // A row without load (as an import may leave) between a member's rows: the later row is shown and kept.
    SetTable({Load(1, 1, 1), Load(2, 1, 0, 0), Load(1, 1, 3), Load(4, 1, 4)});
    s->MemberLoadEditCase = 1;
    EXPECT_EQ(LoadMemberLoads(*s, member1), 2);
    EXPECT_EQ(Line(2).Q1, 3);
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(Table(), (std::vector{Load(1, 1, 1), Load(1, 1, 3), Load(4, 1, 4)}));
}

TEST_F(MemberLoadEditing, ACaseWithMoreThanThirtyLoadsShowsThirtyAndKeepsTheRest)
{
    std::vector<MemberLoadRecord> rows;
    for (int n = 1; n <= 35; ++n) rows.push_back(Load(1, 1, static_cast<float>(n)));
    SetTable(rows);
    s->MemberLoadEditCase = 1;
    EXPECT_EQ(LoadMemberLoads(*s, member1), 35);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("35"), std::string::npos);
    EXPECT_EQ(Line(30).Q1, 30);

    DeleteEditLine(*s, 1);  // the first load goes; loads 31..35 must stay
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    ASSERT_EQ(s->MemberLoadCount, 34);
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(s->MemberLoadTable[static_cast<std::size_t>(n)].Q1, float(n + 1)) << n;
}

TEST_F(MemberLoadEditing, AFullTableRefusesNewLinesWithAMessageAndChangesNothing)
{
    std::vector<MemberLoadRecord> rows(ProgramState::MemberLoadBound, Load(2, 1, 4));
    rows[0] = Load(1, 1, 1);
    SetTable(rows);
    s->MemberLoadEditCase = 1;
    LoadMemberLoads(*s, member1);
    Line(1).Q1 = 6;  // a change in place needs no room
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(s->MemberLoadTable[1].Q1, 6);

    Line(2) = Load(0, 0, 3);  // one more row does not fit
    const std::vector<MemberLoadRecord> before = Table();
    EXPECT_FALSE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(Table(), before);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(std::to_string(ProgramState::MemberLoadBound)), std::string::npos);
}

TEST_F(MemberLoadEditing, PendingListKeepsOtherCasesAndRefusesRowsBeyondItsBound)
{
    s->PendingMemberLoads[1] = Load(0, 1, 1);
    s->PendingMemberLoads[2] = Load(0, 2, 2);
    s->PendingMemberLoads[3] = Load(0, 1, 3);
    s->MemberLoadEditCase = 1;
    EXPECT_EQ(LoadMemberLoads(*s, pending), 2);
    DeleteEditLine(*s, 1);  // removing a line leaves that load out of the list
    ASSERT_TRUE(StoreMemberLoads(*s, pending));
    // The case's first row takes line 1 (the load of row 3); its second row goes.
    EXPECT_EQ(s->PendingMemberLoads[1], Load(0, 1, 3));
    EXPECT_EQ(s->PendingMemberLoads[2], Load(0, 2, 2));
    EXPECT_TRUE(IsEmptyLoad(s->PendingMemberLoads[3]));

    for (int row = 1; row <= ProgramState::PendingMemberLoadBound; ++row)
        s->PendingMemberLoads[static_cast<std::size_t>(row)] = Load(0, 2, 1);
    LoadMemberLoads(*s, pending);  // case 1: nothing
    Line(1) = Load(0, 0, 5);
    EXPECT_FALSE(StoreMemberLoads(*s, pending));
    EXPECT_EQ(s->PendingMemberLoads[1], Load(0, 2, 1));
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(MemberLoadEditing, CopyTakesTheListedLoadsValuesExactly)
{
    SetTable({Load(2, 1, 1.23456f, 2.98765f, 0.3333f, 2.5f, 1, 0), Load(3, 1, 1, 1, 0, 1000)});
    s->MemberLoadEditCase = 1;
    LoadMemberLoads(*s, member1);
    const std::vector<MemberLoadListItem> list = MemberLoadCopyList(*s, member1, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Texts[6], "2.5");
    EXPECT_EQ(list[1].Texts[6], " L");

    EXPECT_EQ(CopyLoadIntoBuffer(*s, s->MemberLoadTable[static_cast<std::size_t>(list[0].Row)]), 1);
    EXPECT_EQ(Line(1), Load(0, 1, 1.23456f, 2.98765f, 0.3333f, 2.5f, 1, 0));
    ASSERT_TRUE(StoreMemberLoads(*s, member1));
    EXPECT_EQ(s->MemberLoadTable[3], Load(1, 1, 1.23456f, 2.98765f, 0.3333f, 2.5f, 1, 0));
}

TEST_F(MemberLoadEditing, CopyIntoThirtyFullLinesIsRefusedAndOverwritesNothing)
{
    SetTable({Load(2, 1, 9)});
    s->MemberLoadEditCase = 1;
    for (int n = 1; n <= 30; ++n) Line(n) = Load(0, 1, static_cast<float>(n));
    const auto before = s->MemberLoadEditBuffer;
    EXPECT_EQ(CopyLoadIntoBuffer(*s, s->MemberLoadTable[1]), 0);
    EXPECT_EQ(s->MemberLoadEditBuffer, before);
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(MemberLoadEditing, CopyListLeavesOutTheEditedMemberButNotInSelectionMode)
{
    SetTable({Load(1, 1, 1), Load(2, 1, 2), Load(2, 2, 3)});
    s->MemberTable[2].Name = "B2";
    EXPECT_EQ(MemberLoadCopyList(*s, member1, 1).size(), 1u);
    EXPECT_EQ(MemberLoadCopyList(*s, member1, 1)[0].Texts[0], "B2");
    EXPECT_EQ(MemberLoadCopyList(*s, pending, 1).size(), 2u);
}

}  // namespace
}  // namespace kiv3d::testing
