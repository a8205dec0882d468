// Hover picking, snapping, placing, copying and editing members by two clicks, rubber bands and joint
// moves, with the table limits refused.

#include <gtest/gtest.h>

#include <cmath>

#include "../analysis/plane_frame_builder.h"
#include "drawing_test_host.h"
#include "planeframe/drawing/plane_drawing.h"

namespace kiv1 {
namespace {

using testing_support::DrawingTestHost;
using testing_support::PlaneFrameBuilder;

// A view of 100 pixels per metre with the model origin at canvas pixel (100, 500): the pick
// tolerance is 7 pixels = 0.07 m.
class MouseEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        PlaneProgramState& s = b.s;
        s.CanvasWidth = 800;
        s.CanvasHeight = 600;
        s.ViewScale = 100;
        s.ViewOrigin = {1, 5};
        s.SavedView[0] = 100;
        s.LanguageFlag = 1;
        s.GridOn = 0;
        s.SnapOn = 0;
    }
    // Canvas pixel of a model point.
    static double Px(double x) { return 100 * (x + 1); }
    static double Py(double y) { return 100 * (5 - y); }

    // Member 1, both ends still at joint 1 (0, 0), with its page's drawing key pressed: the next two clicks
    // place its ends. Gives the joint.
    int memberOnItsDrawingKey()
    {
        const int a = b.joint(0, 0);
        b.member(a, a);
        b.s.SheetKind = 13;
        b.s.ActiveJoint = 1;
        return a;
    }

    // Two clicks of a member pick at model points (x1, y1) and (x2, y2).
    void clickTwice(double x1, double y1, double x2, double y2)
    {
        b.s.PickStep = 1;
        DrawMemberByClicks(b.s, host, Px(x1), Py(y1));
        b.s.PickStep = 2;
        DrawMemberByClicks(b.s, host, Px(x2), Py(y2));
        b.s.PickStep = 0;
    }

    PlaneFrameBuilder b;
    DrawingTestHost host{805, 605};
};

TEST_F(MouseEditing, HoverTakesTheFirstJointStrictlyWithinSevenPixels)
{
    b.joint(0, 0);
    b.joint(0.05, 0);
    ShowJointLabel(b.s, 0.03, 0);  // 3 pixels from joint 1, 2 from joint 2: the lower number wins
    EXPECT_EQ(b.s.HoverKind, 2);
    EXPECT_EQ(b.s.CurrentRecord, 1);
    EXPECT_EQ(b.s.CursorLabel, "JOINT 1");
    b.s.LanguageFlag = 0;
    ShowJointLabel(b.s, 0.03, 0);
    EXPECT_EQ(b.s.CursorLabel, "NOKTA 1");

    PlaneFrameBuilder lone;
    lone.s.ViewScale = 100;
    lone.joint(0, 0);
    lone.s.CursorLabel = "kept";
    ShowJointLabel(lone.s, 0.07, 0);  // exactly 7 pixels away
    EXPECT_EQ(lone.s.HoverKind, 0);
    EXPECT_EQ(lone.s.CurrentRecord, 0);
    EXPECT_EQ(lone.s.CursorLabel, "kept");
}

TEST_F(MouseEditing, HoverOnMembersTakesTheLowestNumberWithinReachNotTheNearest)
{
    const int a = b.joint(0, 0), c = b.joint(6, 0), d = b.joint(0, 0.05), e = b.joint(6, 0.05);
    b.member(a, c);
    b.member(d, e);
    b.s.PlaneMemberTable[1].Name = FitName("B12");
    ShowJointLabel(b.s, 3, 0.045);  // 4.5 pixels from member 1, 0.5 from member 2
    EXPECT_EQ(b.s.HoverKind, 1);
    EXPECT_EQ(b.s.CurrentRecord, 1);
    EXPECT_EQ(b.s.CursorLabel, "B12 (1-2)");
    ShowJointLabel(b.s, 3, 0.2);
    EXPECT_EQ(b.s.HoverKind, 0);
}

TEST_F(MouseEditing, NodePointsOfAMemberSnapAndAppendAJointOnIt)
{
    const int a = b.joint(0, 0), c = b.joint(4, 0);
    b.member(a, c);
    b.s.PlaneMemberTable[1].NodeSpacing = 4;
    double X = Px(2.03), Y = Py(0.02), x = 0, y = 0;
    int joint = 0;
    ASSERT_TRUE(ScreenToModel(b.s, X, Y, x, y, joint));
    EXPECT_EQ(joint, 3);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(X, 300);
    EXPECT_DOUBLE_EQ(Y, 500);
    EXPECT_EQ(b.s.PlaneJointTable[3].HostJointI, 1);
    EXPECT_EQ(b.s.PlaneJointTable[3].HostJointJ, 2);

    // With NodeSpacing 0 only the end joints catch the cursor.
    b.s.JointCount = 2;
    b.s.PlaneMemberTable[1].NodeSpacing = 0;
    X = Px(2.03);
    Y = Py(0.02);
    ASSERT_TRUE(ScreenToModel(b.s, X, Y, x, y, joint));
    EXPECT_EQ(joint, 0);
    EXPECT_NEAR(x, 2.03, 1e-12);
    EXPECT_EQ(b.s.JointCount, 2);
}

TEST_F(MouseEditing, GridSnappingRoundsHalvesToTheEvenStep)
{
    b.s.SnapOn = 1;
    b.s.SnapStep = 1;
    b.s.PickStep = 1;
    DrawMemberByClicks(b.s, host, Px(2.5), Py(0.2));
    EXPECT_DOUBLE_EQ(b.s.PickPointsX[3], 2);
    EXPECT_DOUBLE_EQ(b.s.PickPointsY[3], 0);
    EXPECT_DOUBLE_EQ(b.s.PickPointsX[1], 300);
    EXPECT_DOUBLE_EQ(b.s.PickPointsY[1], 500);
    DrawMemberByClicks(b.s, host, Px(3.5), Py(-0.6));
    EXPECT_DOUBLE_EQ(b.s.PickPointsX[3], 4);
    EXPECT_DOUBLE_EQ(b.s.PickPointsY[3], -1);
}

TEST_F(MouseEditing, DrawingKeyPlacesTheMembersEndsAtFoundOrNewJoints)
{
    memberOnItsDrawingKey();
    clickTwice(0.02, 0.01, 3, 2);
    EXPECT_EQ(b.s.JointCount, 2);
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointI, 1);
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, 2);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[2].X, 3);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[2].Y, 2);
    EXPECT_EQ(b.s.PendingCommand, 1);
    EXPECT_EQ(host.prompts.back(), "");
}

TEST_F(MouseEditing, CopyKeepsEveryFieldButTheEndsAndTheToolbarCommandAsksForTheNext)
{
    const int a = b.joint(0, 0), c = b.joint(4, 0);
    const int m = b.member(a, c, 1, 2, 55, 777, 0.5);
    PlaneMemberRecord& source = b.s.PlaneMemberTable[m];
    source.Name = FitName("K7");
    source.Section = FitName("30x60");
    source.Angle = 90;
    source.NodeSpacing = 3;
    source.LoadType = {0, 2, 0, 1, 0};
    b.s.SheetKind = 17;
    b.s.ActiveJoint = m;
    clickTwice(0, 3, 4, 3);
    ASSERT_EQ(b.s.MemberCount, 2);
    PlaneMemberRecord expected = b.s.PlaneMemberTable[1];
    expected.JointI = 3;
    expected.JointJ = 4;
    EXPECT_EQ(b.s.PlaneMemberTable[2], expected);
    EXPECT_EQ(b.s.PendingCommand, 2);
    EXPECT_EQ(host.prompts.back(), "SELECT MEMBER TO COPY      ");
    EXPECT_EQ(b.s.HoverKind, 0);
    EXPECT_EQ(b.s.CurrentRecord, 0);
}

TEST_F(MouseEditing, EditFromTheContextMenuEndsAfterOneMember)
{
    const int a = b.joint(0, 0), c = b.joint(4, 0);
    b.member(a, c);
    b.s.SheetKind = 18;
    b.s.ActiveJoint = 1;
    clickTwice(0, 0, 0, 3);
    EXPECT_EQ(b.s.PendingCommand, 3);
    EXPECT_EQ(host.prompts.back(), "SELECT MEMBER TO EDIT     ");
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, 3);

    b.s.SheetKind = -18;
    b.s.ActiveJoint = 1;
    b.s.LanguageFlag = 0;
    clickTwice(0, 0, 4, 3);
    EXPECT_EQ(b.s.PendingCommand, 0);
    ASSERT_GE(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[host.prompts.size() - 2], "DUZELTME ICIN ELEMAN SECIN");
    EXPECT_EQ(host.prompts.back(), "");
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, 4);
}

TEST_F(MouseEditing, NewJointsStartFromABlankRowWithoutLoads)
{
    // Row 3 still holds what an earlier joint left there: a set fixed support and a load.
    const int a = b.joint(0, 0), c = b.joint(4, 0);
    b.member(a, c);
    b.s.PlaneJointTable[3].Support = 1;
    b.s.PlaneJointTable[3].SupportChanged = 1;
    b.s.PlaneJointTable[3].HostJointI = 9;
    b.jointLoad(3, 1, 2, 3, 4);
    const int added = FindOrAddJoint(b.s, 2, 2);
    ASSERT_EQ(added, 3);
    const PlaneJointRecord& joint = b.s.PlaneJointTable[3];
    EXPECT_EQ(joint.Support, 0);
    EXPECT_EQ(joint.SupportChanged, 0);
    EXPECT_EQ(joint.HostJointI, 0);
    EXPECT_FLOAT_EQ(joint.X, 2);
    EXPECT_EQ(b.s.PlaneJointLoadTable[3], PlaneJointLoadRecord{});
}

TEST_F(MouseEditing, FullTablesRefuseNewJointsAndCopiesWithAMessage)
{
    for (int j = 1; j <= MaxJoints; ++j) b.joint(j * 0.5, 0);
    b.member(1, 2);
    EXPECT_EQ(FindOrAddJoint(b.s, 0.5, 0), 1);
    EXPECT_EQ(FindOrAddJoint(b.s, 3.3, 3.3), 0);
    EXPECT_EQ(b.s.JointCount, MaxJoints);

    b.s.SheetKind = 13;
    b.s.ActiveJoint = 1;
    clickTwice(0.5, 0, 9, 9);
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, 2);  // unchanged
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], JointTableFullText(b.s));

    b.s.MemberCount = MaxMembers;
    b.s.SheetKind = 17;
    clickTwice(0.5, 0, 1.5, 0);
    EXPECT_EQ(b.s.MemberCount, MaxMembers);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "MEMBER TABLE FULL: AT MOST 2000 MEMBERS");
}

TEST_F(MouseEditing, RubberBandsForEveryMemberAtTheJointHoweverMany)
{
    const int centre = b.joint(0, 0);
    for (int k = 0; k < 60; ++k) {
        const int far = b.joint(std::cos(k * 0.1) * 3, std::sin(k * 0.1) * 3);
        if (k % 2 == 0)
            b.member(centre, far);
        else
            b.member(far, centre);
    }
    b.s.CurrentRecord = centre;
    const std::vector<RubberBand> lines = RubberBandLine(b.s, host, 400, 300);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(host.rubberBands, lines);
    EXPECT_EQ(b.s.ActiveJoint, centre);
    // The first: from joint 2 at (3, 0) → canvas (400, 500), to the cursor, 3 pixels wide.
    EXPECT_EQ(lines[0], (RubberBand{400, 500, 400, 300, 3}));
    EXPECT_EQ(b.s.OutlineCount, 50);  // the outline buffer keeps as many as it holds
}

// A click beyond 100 km of the origin (a view panned far out) places no joint and moves none, with the
// model rule's words; a click just inside, at a decimal negative coordinate, places its joint.
TEST_F(MouseEditing, AClickBeyondTheJointLimitPlacesAndMovesNothing)
{
    const int a = memberOnItsDrawingKey();
    clickTwice(0, 0, 2e5, 3);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("X: Coordinate 200000"), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find("No joint is placed there"), std::string::npos) << host.messages[0];
    EXPECT_EQ(b.s.JointCount, 1);
    EXPECT_EQ(b.s.PlaneMemberTable[1].JointJ, a);

    clickTwice(0, 0, 99999.5, -12.35);
    EXPECT_EQ(host.messages.size(), 1u);
    ASSERT_EQ(b.s.JointCount, 2);
    EXPECT_NEAR(b.s.PlaneJointTable[2].X, 99999.5, 0.01);
    EXPECT_NEAR(b.s.PlaneJointTable[2].Y, -12.35, 1e-3);

    const PlaneJointRecord before = b.s.PlaneJointTable[2];
    b.s.ActiveJoint = 2;
    MoveJointToPoint(b.s, host, Px(10), Py(-3e5));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].find("Y: Coordinate -300000"), std::string::npos) << host.messages[1];
    EXPECT_EQ(b.s.PlaneJointTable[2], before);
}

TEST_F(MouseEditing, JointAtAQuarterOfALineStaysAtAQuarterWhenAnEndMoves)
{
    const int a = b.joint(0, 0), c = b.joint(4, 0), q = b.joint(1, 0), top = b.joint(1, 3);
    b.member(a, c);
    b.member(q, top);
    for (int j = 1; j <= 4; ++j) b.s.PlaneJointTable[j].SupportChanged = 0;
    PurgeUnusedJoints(b.s);
    ASSERT_EQ(b.s.PlaneJointTable[q].HostJointI, a);
    b.s.ActiveJoint = c;
    MoveJointToPoint(b.s, host, Px(8), Py(4));
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[c].X, 8);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[c].Y, 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[q].X, 2);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[q].Y, 1);
    EXPECT_EQ(b.s.PlaneJointTable[q].HostJointI, a);
    EXPECT_EQ(b.s.PlaneJointTable[q].HostJointJ, c);
    EXPECT_FALSE(host.analysisEnabled.empty());  // the model view was redrawn
}

TEST_F(MouseEditing, ALoadedOrSupportedJointOnAMemberIsKeptThroughAMove)
{
    // A simple beam 0..4 m with two joints on it that end no member: one carries a load, one a typed
    // support. Moving the beam's far end carries both along and keeps them with what they hold.
    const int a = b.joint(0, 0, 2), c = b.joint(4, 0, 3);
    b.member(a, c);
    const int loaded = b.joint(1, 0), held = b.joint(3, 0, 3);
    b.jointLoad(loaded, 1, 0, 0, 5);
    const int bare = b.joint(2, 0);  // nothing on it: removed as before
    b.s.PlaneJointTable[bare].SupportChanged = 0;
    PurgeUnusedJoints(b.s);
    ASSERT_EQ(b.s.JointCount, 4);
    ASSERT_EQ(b.s.PlaneJointTable[loaded].HostJointJ, c);
    b.s.ActiveJoint = c;
    MoveJointToPoint(b.s, host, Px(8), Py(0));
    ASSERT_EQ(b.s.JointCount, 4);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[loaded].X, 2);  // a quarter of the line
    EXPECT_FLOAT_EQ(b.s.PlaneJointLoadTable[loaded].Py[1], 5);
    EXPECT_FLOAT_EQ(b.s.PlaneJointTable[held].X, 6);
    EXPECT_EQ(b.s.PlaneJointTable[held].Support, 3);

    // Analysed: a continuous beam pinned at 0, on rollers at 6 and 8 m, with P = 5 t at a = 2 m of the
    // first span (L1 = 6, L2 = 2). Three moments: 2·M·(L1 + L2) = −P·a·(L1² − a²)/L1 = −53.33, so the
    // moment over the middle support is M = −3.333 tm; the end reaction of the second span is
    // M/L2 = 1.667 t, of the first R = P·(L1 − a)/L1 + M/L1 = 2.778 t, and the moment under the load
    // R·a = 5.556 tm.
    b.runOk();
    ASSERT_EQ(b.s.AnalysisElementCount, 3);  // split at the loaded and the supported joint
    const double M = -5.0 * 2 * (36 - 4) / 6 / (2 * 8), R = 5.0 * 4 / 6 + M / 6;
    EXPECT_NEAR(std::fabs(b.element(3).MomentI[1]), -M, 1e-4);
    EXPECT_NEAR(std::fabs(b.element(3).ShearJ[1]), -M / 2, 1e-4);
    EXPECT_NEAR(std::fabs(b.element(1).ShearI[1]), R, 1e-4);
    EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), R * 2, 1e-4);
}

}  // namespace
}  // namespace kiv1
