// The selection moved or copied in the section view by two reference points, driven through the edit
// gestures as the canvas delivers hover and presses: the offset lies in the section plane (along X or Y as
// the section runs, and Z); the across coordinate stays.

#include "spaceframe/views/edit_gestures.h"
#include "spaceframe/views/section_move_copy.h"

#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Section at 100 px/m, OriginY 10: section point (h, Z) is pixel (100 h, 1000 - 100 Z). No snapping.
class SectionMoveCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        s.SectionViewport.Scale = 100;
        s.SectionViewport.OriginY = 10;
        s.SectionBand = {0, -1, 1};
        s.SnapOn = 0;
        s.GridOn = 0;
    }
    // A section along X in the plane y = 0, or along Y in the plane x = 0.
    void SectionAlong(int axis)
    {
        s.SectionOrientation = {static_cast<float>(axis), -1, 1, 0};
        s.SectionPlane[1] = {0, 0, 0, 0};
        s.SectionPlane[2] = axis == 1 ? std::array<float, 4>{0, 10, 0, 0} : std::array<float, 4>{0, 0, 10, 0};
    }
    int Joint(double x, double y, double z)
    {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.Z = static_cast<float>(z);
        j.OnSectionPlane = 1;
        return s.JointCount;
    }
    int Member(int i, int j)
    {
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.JointI = i;
        m.JointJ = j;
        m.Name = "B" + std::to_string(s.MemberCount);
        return s.MemberCount;
    }
    // The pointer moves to section point (h, z), then presses there.
    EditPressOutcome PressAt(double h, double z)
    {
        IdentifyAtCursor(s, pick, Kind::Section, h, z);
        return edits.LeftPress(Kind::Section, h * 100, 1000 - z * 100);
    }
    int JointAt(double x, double y, double z) const
    {
        for (int j = 1; j <= s.JointCount; ++j)
            if (s.JointTable[j].X == x && s.JointTable[j].Y == y && s.JointTable[j].Z == z) return j;
        return 0;
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    ViewMouseState mouse;
    CursorPickState pick;
    ViewEditGestures edits{s, mouse, pick};
};

TEST_F(SectionMoveCopyTest, CopyAlongXAttachesTheCopyToTheJointItLandsOn)
{
    // Column 1 (0,0,0)-(0,0,3) and beam 2 (0,0,3)-(4,0,3), both selected, copied 4 m along X: the column's
    // copy stands under the beam's far end, and its top merges into joint 3 there.
    SectionAlong(1);
    Joint(0, 0, 0);
    Joint(0, 0, 3);
    Joint(4, 0, 3);
    Member(1, 2);
    Member(2, 3);
    s.MemberTable[1].Selected = s.MemberTable[2].Selected = 1;
    mouse.SelectedCount = 2;  // as the window selection left it
    s.MemberDrawMode = 2;
    s.PickStep = 0;
    PressAt(4, 0);  // free points: the pixels give the offset
    EXPECT_EQ(s.PickStep, 1);
    const EditPressOutcome out = PressAt(8, 0);
    EXPECT_TRUE(out.ModelChanged);
    ASSERT_EQ(s.MemberCount, 4);
    ASSERT_EQ(s.JointCount, 5) << "(4,0,0) and (8,0,3) are new; (4,0,3) is joint 3";
    EXPECT_EQ(s.MemberTable[3].JointI, JointAt(4, 0, 0));
    EXPECT_EQ(s.MemberTable[3].JointJ, 3);
    EXPECT_EQ(s.MemberTable[4].JointI, 3);
    EXPECT_EQ(s.MemberTable[4].JointJ, JointAt(8, 0, 3));
    EXPECT_NE(JointAt(8, 0, 3), 0);
    EXPECT_EQ(s.MemberTable[3].Name.trimmed(), "B1");
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(s.MemberTable[m].Selected, 0) << "selection cleared, member " << m;
    EXPECT_EQ(mouse.SelectedCount, 0) << "nothing is selected: the idle hover names what lies under the pointer";
    EXPECT_EQ(s.MemberDrawMode, 0);
    EXPECT_EQ(s.PickStep, 0);
}

TEST_F(SectionMoveCopyTest, MoveAlongYFromAJointShiftsBothEndsOnceAndStretchesTheColumn)
{
    // Section along Y in the plane x = 0: column 1 (0,0,0)-(0,0,3), beam 2 (0,0,3)-(0,4,3) selected. The
    // first reference point is joint 3 at (h 4, Z 3), the second the free point (h 5, Z 4): offset (1, 1).
    SectionAlong(2);
    Joint(0, 0, 0);
    Joint(0, 0, 3);
    Joint(0, 4, 3);
    Member(1, 2);
    Member(2, 3);
    s.MemberTable[2].Selected = 1;
    s.MemberDrawMode = 3;
    s.PickStep = 0;
    PressAt(4.03, 3.02);  // over joint 3
    EXPECT_EQ(s.MoveFromJoint, 3);
    PressAt(5, 4);
    ASSERT_EQ(s.JointCount, 3);
    ASSERT_EQ(s.MemberCount, 2);
    EXPECT_FLOAT_EQ(s.JointTable[2].X, 0) << "the across coordinate stays";
    EXPECT_FLOAT_EQ(s.JointTable[2].Y, 1);
    EXPECT_FLOAT_EQ(s.JointTable[2].Z, 4);
    EXPECT_FLOAT_EQ(s.JointTable[3].Y, 5);
    EXPECT_FLOAT_EQ(s.JointTable[3].Z, 4);
    EXPECT_FLOAT_EQ(s.JointTable[1].Z, 0) << "the column's foot is not an end of a selected member";
    EXPECT_EQ(s.MemberTable[1].JointJ, 2);
}

TEST_F(SectionMoveCopyTest, APressInThePlanDuringASectionMoveIsIgnored)
{
    SectionAlong(1);
    Joint(0, 0, 0);
    Joint(4, 0, 0);
    Member(1, 2);
    s.MemberTable[1].Selected = 1;
    s.MemberDrawMode = 3;
    PressAt(0, 1);
    edits.LeftPress(Kind::Plan, 300, 300);
    EXPECT_EQ(s.PickStep, 1);
    EXPECT_FLOAT_EQ(s.JointTable[1].X, 0);
    PressAt(0, 2);
    EXPECT_FLOAT_EQ(s.JointTable[1].Z, 1);
    EXPECT_FLOAT_EQ(s.JointTable[2].Z, 1);
}

}  // namespace
}  // namespace kiv3d
