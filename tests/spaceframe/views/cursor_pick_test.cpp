// Hover identification, click snapping and joint finding in the plan and section views.

#include "spaceframe/views/cursor_pick.h"

#include "spaceframe/model/table_room.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// Plan at 100 px/m with OriginY 10: pixel (px, py) is model (px / 100, 10 - py / 100); tolerance 0.07 m.
// The section line runs along X at Y = 2, height 3: the plan level is 3 everywhere.
class CursorPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        // LanguageFlag 1 selects the English hover texts ("JOINT"); the first test switches it to
        // 0 and expects "NOKTA" instead.
        s.LanguageFlag = 1;
        s.PlanViewport.Scale = 100;
        s.PlanViewport.OriginY = 10;
        // The section view copies the plan viewport, so both views turn pixels into model
        // coordinates with the same scale and origin.
        s.SectionViewport = s.PlanViewport;
        s.SectionPlane[1] = {0, 0, 2, 3};
        s.SectionPlane[2] = {0, 10, 2, 3};
        s.SectionPlane[0][3] = 3;
        s.SectionBand = {0, -1, 1};
        s.SectionOrientation = {1, -1, 1, 0};
        // Snapping starts off, so SnapClick returns clicks unrounded unless a test turns it on.
        s.GridOn = 1;
        s.SnapOn = 0;
    }
    // Rows are numbered from 1: the new joint takes row JointCount + 1. It is flagged both in the
    // plan band and on the section plane, so both views can find it.
    int Joint(double x, double y, double z)
    {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.Z = static_cast<float>(z);
        j.InPlanBand = 1;
        j.OnSectionPlane = 1;
        return s.JointCount;
    }
    // The optional node count goes into NodeSpacing; the node-point snap test uses 4 to split a
    // member into four equal parts.
    int Member(int i, int j, int nodes = 0)
    {
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.JointI = i;
        m.JointJ = j;
        m.PlanDrawState = 1;
        m.NodeSpacing = static_cast<std::int16_t>(nodes);
        m.Name = "B" + std::to_string(s.MemberCount);
        return s.MemberCount;
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    CursorPickState pick;
};

TEST_F(CursorPickTest, StackedJointsPickTheOneAtThePlanLevelAndListBoth)
{
    Joint(2, 2, 0);
    const int atLevel = Joint(2, 2, 3);
    const int far = Joint(6, 2, 3);
    Member(1, far);
    // IdentifyAtCursor takes model coordinates. (2.03, 2) is 0.03 m from both stacked joints,
    // inside the 0.07 m tolerance; the joint at Z 3 matches the plan level.
    IdentifyAtCursor(s, pick, Kind::Plan, 2.03, 2);
    EXPECT_EQ(pick.HoverKind, 2);
    EXPECT_EQ(s.CurrentRecord, atLevel);
    EXPECT_EQ(pick.PickCandidates, (std::vector<int>{1, 2})) << "members are not searched";
    EXPECT_EQ(pick.HoverText, "JOINT 1, 2");
    // HoverCode is the hover kind plus ten times the record: 2 + 10 × 2 = 22.
    EXPECT_EQ(pick.HoverCode, 2 + 10 * atLevel);

    // (6, 2.05) is 0.05 m from joint 3 only, so the list holds a single joint.
    IdentifyAtCursor(s, pick, Kind::Plan, 6, 2.05);
    EXPECT_EQ(pick.HoverText, "JOINT 3");
    s.LanguageFlag = 0;
    IdentifyAtCursor(s, pick, Kind::Plan, 6, 2.05);
    EXPECT_EQ(pick.HoverText, "NOKTA 3");
}

TEST_F(CursorPickTest, CrossingMembersGiveTheFirstAndOneLineEach)
{
    // Four joints at plan level 3 are joined as two diagonals that cross at (2, 2).
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4, 4}, std::pair{0, 4}, std::pair{4, 0}}) Joint(x, y, 3);
    Member(1, 2);
    Member(3, 4);
    IdentifyAtCursor(s, pick, Kind::Plan, 2, 2.02);
    EXPECT_EQ(pick.HoverKind, 1);
    EXPECT_EQ(s.CurrentRecord, 1);
    // Each member found gets its own line, and the lines are joined by a carriage return.
    EXPECT_EQ(pick.HoverText, "B1 (1-2)\rB2 (3-4)");
    // 1 + 10 × 1: a member hover with member 1 current.
    EXPECT_EQ(pick.HoverCode, 11);
}

TEST_F(CursorPickTest, HoverCircleIsStrictSnapSquareReachesTheCorners)
{
    // At 7 px/m the tolerance is exactly 1 m.
    s.PlanViewport.Scale = 7;
    Joint(2, 2, 3);
    // The cursor is exactly 1 m from the joint, which is the tolerance; hover needs a strictly
    // smaller distance.
    IdentifyAtCursor(s, pick, Kind::Plan, 3, 2);
    EXPECT_EQ(pick.HoverKind, 0) << "exactly 7 pixels away is not near";
    // √(0.75² + 0.5²) ≈ 0.90 m is inside the circle.
    IdentifyAtCursor(s, pick, Kind::Plan, 2.75, 2.5);
    EXPECT_EQ(pick.HoverKind, 2);
    IdentifyAtCursor(s, pick, Kind::Plan, 2.9, 2.9);
    EXPECT_EQ(pick.HoverKind, 0) << "1.27 m along the diagonal: outside the circle";
    EXPECT_EQ(FindOrAddJoint(s, pick, Kind::Plan, 2.9, 2.9), 1) << "inside the square";
}

TEST_F(CursorPickTest, SnapStepRoundsHalvesToEvenAndAStepOfZeroIsOff)
{
    s.SnapOn = 1;
    s.SnapStep = 0.5f;
    struct Case {
        double px, py, x, y;
    };
    // (1.25, 1.75) -> (1, 2); (-1.25, 0.25) -> (-1, 0); (1.3, 2.8) -> (1.5, 3).
    for (const Case c : {Case{125, 825, 1, 2}, Case{-125, 975, -1, 0}, Case{130, 720, 1.5, 3}}) {
        // Pixel (125, 825) is model (1.25, 1.75). In steps of 0.5 these are 2.5 and 3.5, which
        // round to even 2 and 4, giving (1, 2). Likewise -2.5 rounds to -2, and 0.5 rounds to 0.
        const SnappedPoint p = SnapClick(s, pick, Kind::Plan, c.px, c.py);
        EXPECT_DOUBLE_EQ(p.X, c.x);
        EXPECT_DOUBLE_EQ(p.Y, c.y);
        EXPECT_DOUBLE_EQ(p.PixelX, c.x * 100);
        EXPECT_DOUBLE_EQ(p.PixelY, (10 - c.y) * 100);
        EXPECT_EQ(p.Joint, 0);
    }
    // With a step of zero or below, the click passes through unrounded and its pixel must stay
    // finite.
    for (const float step : {0.0f, -1.0f}) {
        s.SnapStep = step;
        s.GridOn = 0;
        const SnappedPoint p = SnapClick(s, pick, Kind::Plan, 125, 825);
        EXPECT_DOUBLE_EQ(p.X, 1.25);
        EXPECT_DOUBLE_EQ(p.Y, 1.75);
        EXPECT_TRUE(std::isfinite(p.PixelX) && std::isfinite(p.PixelY));
    }
}

TEST_F(CursorPickTest, NodePointSnapAddsAHostedJointOnABlankRow)
{
    // Member (0, 0, 0)-(8, 0, 4) in 4 parts; a click 0.03 m from (2, 0) snaps to it: a quarter along, Z 1.
    Joint(0, 0, 0);
    Joint(8, 0, 4);
    Member(1, 2, 4);
    // What an earlier, removed joint left behind the table's end.
    s.JointTable[3].Support = 1;
    s.JointTable[3].Selected = 1;
    s.JointTable[3].Equation[1] = 7;
    const SnappedPoint p = SnapClick(s, pick, Kind::Plan, 203, 1000);
    ASSERT_EQ(p.Joint, 3);
    EXPECT_DOUBLE_EQ(p.X, 2);
    EXPECT_DOUBLE_EQ(p.Y, 0);
    EXPECT_DOUBLE_EQ(p.PixelX, 200);
    const JointRecord& j = s.JointTable[3];
    EXPECT_FLOAT_EQ(j.X, 2);
    EXPECT_FLOAT_EQ(j.Z, 1);
    EXPECT_EQ(j.HostJointI, 1);
    EXPECT_EQ(j.HostJointJ, 2);
    EXPECT_EQ(j.Support, 0);
    EXPECT_EQ(j.Selected, 0);
    EXPECT_EQ(j.Equation[1], 0);

    // Between the nodes: the foot on the line, 3/8 along (Z 1.5); the click moves to its pixel.
    const SnappedPoint line = SnapClick(s, pick, Kind::Plan, 300, 995);
    ASSERT_EQ(line.Joint, 4);
    EXPECT_DOUBLE_EQ(line.X, 3);
    EXPECT_DOUBLE_EQ(line.PixelY, 1000);
    EXPECT_FLOAT_EQ(s.JointTable[4].Z, 1.5f);
}

TEST_F(CursorPickTest, MemberSeenEndOnIsNotSnappedTo)
{
    // A column at (5, 5): its plan "line" is a point; the foot test would put (5, 7) on it with no length
    // to interpolate the height over.
    Joint(5, 5, 0);
    Joint(5, 5, 4);
    Member(1, 2);
    // Pixel (505, 300) is model (5.05, 7). No joint is returned or added, and the coordinates are
    // left unsnapped.
    const SnappedPoint p = ScreenToModel(s, pick, Kind::Plan, 505, 300);
    EXPECT_EQ(p.Joint, 0);
    EXPECT_EQ(s.JointCount, 2);
    EXPECT_DOUBLE_EQ(p.X, 5.05);
    EXPECT_DOUBLE_EQ(p.Y, 7);
}

TEST_F(CursorPickTest, FindOrAddJointAddsOnThePlanLevelOrTheSectionLine)
{
    const int found = Joint(1, 1, 3);
    // 0.05 m off on each axis finds the existing joint instead of adding one.
    EXPECT_EQ(FindOrAddJoint(s, pick, Kind::Plan, 1.05, 0.95), found);
    // Nothing lies near (4, 4), so a joint is added at the plan level with no host member.
    const int added = FindOrAddJoint(s, pick, Kind::Plan, 4, 4);
    ASSERT_EQ(added, 2);
    EXPECT_FLOAT_EQ(s.JointTable[added].Z, 3);
    EXPECT_EQ(s.JointTable[added].HostJointI, 0);

    // Section along X on the line Y = 2: (h, Z) = (4, 6) is joint (4, 2, 6).
    s.JointTable[1].OnSectionPlane = 0;
    s.JointTable[2].OnSectionPlane = 0;
    const int onSection = FindOrAddJoint(s, pick, Kind::Section, 4, 6);
    ASSERT_EQ(onSection, 3);
    EXPECT_FLOAT_EQ(s.JointTable[3].X, 4);
    EXPECT_FLOAT_EQ(s.JointTable[3].Y, 2);
    EXPECT_FLOAT_EQ(s.JointTable[3].Z, 6);
}

TEST_F(CursorPickTest, FullJointTableRefusesTheNewJointWithAMessage)
{
    // Marking the table full makes the add fail: it returns 0, leaves the count alone and sends
    // one message through the host.
    s.JointCount = TableCapacity(ModelTable::Joints);
    EXPECT_EQ(FindOrAddJoint(s, pick, Kind::Plan, 4, 4), 0);
    EXPECT_EQ(s.JointCount, TableCapacity(ModelTable::Joints));
    EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace kiv3d
