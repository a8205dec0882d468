// The tool list's rows, its place on the canvas and what its rows do to the model.

#include "spaceframe/views/view_tool_list.h"

#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Five beams in a row along X, 1 to 6 at 4 m, each named B<number>.
class ToolListTest : public ::testing::Test {
protected:
    // Builds joints 1 to 6 at X = 0, 4, …, 20, all marked in the plan band, and members k from
    // joint k to k + 1. LanguageFlag 1 gives English rows, as the switch to 0 in the first test
    // shows.
    void SetUp() override
    {
        s.AttachHost(&host);
        s.LanguageFlag = 1;
        for (int j = 1; j <= 6; ++j) {
            JointRecord& joint = s.JointTable[++s.JointCount];
            joint.X = static_cast<float>(4 * (j - 1));
            joint.InPlanBand = 1;
        }
        for (int m = 1; m <= 5; ++m) {
            MemberRecord& member = s.MemberTable[++s.MemberCount];
            member.JointI = m;
            member.JointJ = m + 1;
            member.Name = "B" + std::to_string(m);
        }
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    // Declared after state, so the reference binds to an object that already exists.
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    // Default pick and mouse states are passed to each call; tests set only the fields they need.
    CursorPickState pick;
    ViewMouseState mouse;
};

TEST_F(ToolListTest, RowsNameTheCandidatesAndTheRecord)
{
    s.JointTable[6].Z = 3;
    s.JointTable[6].Y = 2.25f;
    pick.HoverKind = 2;
    // With hover kind 2 and the single candidate joint 6, list kind 1 gives one row that names the
    // joint and its level.
    pick.PickCandidates = {6};
    EXPECT_EQ(ToolListFor(s, pick, Kind::Plan, 1).Rows, (std::vector<std::string>{"Joint 6  Z=3.0"}));
    s.SectionOrientation[0] = 1;
    // With SectionOrientation[0] at 1, the section row gives Y instead of Z, printed as 2.25
    // rather than to one decimal.
    EXPECT_EQ(ToolListFor(s, pick, Kind::Section, 1).Rows, (std::vector<std::string>{"Joint 6  Y=2.25"}));
    s.LanguageFlag = 0;
    EXPECT_EQ(ToolListFor(s, pick, Kind::Plan, 1).Rows[0], "Nokta 6  Z=3.0");
    // The caption stays "JOINTS" while the rows change language.
    EXPECT_EQ(ToolListFor(s, pick, Kind::Plan, 1).Caption, "JOINTS");

    s.CurrentRecord = 5;
    const ToolListContent member = ToolListFor(s, pick, Kind::Plan, 2);
    EXPECT_EQ(member.Rows[0], "Member B5");
    EXPECT_EQ(member.Rows.back(), "      Loads Copy");
    EXPECT_TRUE(member.CheckShown && member.AutoHide);
    EXPECT_FALSE(ToolListFor(s, pick, Kind::Plan, 4).AutoHide);
    EXPECT_EQ(ToolListFor(s, pick, Kind::Plan, 5).Rows.size(), 3u);
}

TEST_F(ToolListTest, FrameStaysInsideTheCanvas)
{
    // A point near the top left corner is clamped to 2 pixels inside the canvas. At the far
    // corner, the 150 × 120 frame ends 10 pixels inside, so its left is 600 − 150 − 10 = 440 and
    // its top is 400 − 120 − 10 = 270.
    const ToolFramePlace nearCorner = PlaceToolFrame(10, 3, 600, 400, 150, 120);
    EXPECT_EQ(nearCorner.Left, 2);
    EXPECT_EQ(nearCorner.Top, 2);
    const ToolFramePlace farCorner = PlaceToolFrame(600, 400, 600, 400, 150, 120);
    EXPECT_EQ(farCorner.Left, 600 - 150 - 10);
    EXPECT_EQ(farCorner.Top, 400 - 120 - 10);
}

TEST_F(ToolListTest, LoadsCopyFlipsTheSwitchAndKeepsTheListOpen)
{
    s.CurrentRecord = 1;
    s.CopyWithLoads = 1;
    // Row 6 of list 2 and row 9 of list 4 both flip the switch: 1 → 0 here and back to 1 below.
    EXPECT_TRUE(RunToolListRow(s, pick, mouse, Kind::Plan, 2, 6).KeepOpen);
    EXPECT_EQ(s.CopyWithLoads, 0);
    RunToolListRow(s, pick, mouse, Kind::Plan, 4, 9);
    EXPECT_EQ(s.CopyWithLoads, 1);
}

TEST_F(ToolListTest, PolyCopyArmsTheTwoClickCopyOfTheMember)
{
    s.CurrentRecord = 3;
    // Row 3 of the member list arms the copy of member 3. Row 4 changes the page kind to −18 and
    // turns poly copy off.
    RunToolListRow(s, pick, mouse, Kind::Plan, 2, 3);
    EXPECT_EQ(pick.ActiveJoint, 3);
    EXPECT_EQ(s.MemberDrawMode, 1);
    EXPECT_EQ(s.DataPageKind, -17);
    EXPECT_EQ(mouse.PolyCopyOn, 1);
    RunToolListRow(s, pick, mouse, Kind::Plan, 2, 4);
    EXPECT_EQ(s.DataPageKind, -18);
    EXPECT_EQ(mouse.PolyCopyOn, 0);
}

TEST_F(ToolListTest, DeletingTheSelectedMembersKeepsTheOthersInOrderWithTheirLoads)
{
    s.MemberTable[2].Selected = 1;
    s.MemberTable[4].Selected = 1;
    s.MemberLoadTable[1].Member = 5;
    s.MemberLoadTable[1].Q1 = 2;
    s.MemberLoadTable[2].Member = 4;
    s.MemberLoadTable[2].Q1 = 1;
    s.MemberLoadCount = 2;
    // List 4, row 2 deletes members 2 and 4. B1, B3 and B5 close up into rows 1 to 3, and rows 4
    // and 5 are blanked.
    EXPECT_TRUE(RunToolListRow(s, pick, mouse, Kind::Plan, 4, 2).ModelChanged);
    ASSERT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.MemberTable[1].Name.trimmed(), "B1");
    EXPECT_EQ(s.MemberTable[2].Name.trimmed(), "B3");
    EXPECT_EQ(s.MemberTable[3].Name.trimmed(), "B5");
    EXPECT_EQ(s.MemberTable[4].JointI, 0);
    EXPECT_EQ(s.MemberTable[5].JointI, 0);
    int kept = 0;
    // Only loads with a positive member number count, so the load on B4 may be either removed or
    // zeroed.
    for (int row = 1; row <= s.MemberLoadCount; ++row)
        if (s.MemberLoadTable[row].Member > 0) {
            ++kept;
            EXPECT_EQ(s.MemberLoadTable[row].Member, 3) << "B5's load follows it to row 3";
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(ToolListTest, DeletingTheLastMemberBlanksItsRow)
{
    s.CurrentRecord = 5;
    // Joint 6 belongs only to member 5, so deleting that member also removes the joint.
    RunToolListRow(s, pick, mouse, Kind::Plan, 2, 5);
    EXPECT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.MemberTable[5].JointI, 0);
    EXPECT_EQ(s.JointCount, 5) << "the freed end joint is purged";
}

TEST_F(ToolListTest, UnselectLastClearsOnlyWhatTheLastWindowCaught)
{
    for (const int m : {1, 2, 3}) s.MemberTable[m].Selected = 1;
    mouse.LastSelected = {2, 3};
    // Row 8 clears members 2 and 3 from LastSelected and leaves member 1 selected.
    RunToolListRow(s, pick, mouse, Kind::Plan, 4, 8);
    EXPECT_EQ(s.MemberTable[1].Selected, 1);
    EXPECT_EQ(s.MemberTable[2].Selected, 0);
    EXPECT_EQ(s.MemberTable[3].Selected, 0);
}

}  // namespace
}  // namespace kiv3d
