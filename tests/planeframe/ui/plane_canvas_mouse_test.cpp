// The mouse on Kiv1's canvas without windows: pan, zoom window, wheel zoom, hover, the armed edit
// commands, member placing, the context menus, and the member deletion at the table's limit.
#include "planeframe/ui/plane_canvas_mouse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/drawing/plane_view.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/planeframe/ui/recording_main_window_controls.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;
using testing_support::RecordingMainWindowControls;

constexpr int Left = 1, Right = 2, Middle = 4, Shift = 1;

// A canvas of 795 x 595 drawing pixels at 10 pixels per metre whose top-left corner shows the model
// point (-4, 50): a model point (X, Y) lies at pixel ((X + 4) * 10, (50 - Y) * 10).
class PlaneCanvasMouseTest : public ::testing::Test {
protected:
    PlaneCanvasMouseTest() : commands(b.s, window, window), mouse(b.s, window, window, commands)
    {
        b.s.LanguageFlag = 0;
        b.s.CanvasWidth = 795;
        b.s.CanvasHeight = 595;
        setView(10, -4, -50);
    }

    void setView(double scale, double x1, double y1)
    {
        b.s.ViewScale = scale;
        b.s.ViewWindow = {x1, x1 + b.s.CanvasWidth / scale, y1, y1 + b.s.CanvasHeight / scale};
        b.s.ViewOrigin = {-x1, -y1};
        b.s.SavedView = {scale, x1, y1, b.s.ViewWindow[1], b.s.ViewWindow[3], -x1, -y1};
    }

    // Joints along Y = 0 at X = 0, 4, 8, ...; member k from joint k to joint k + 1, named "Mk".
    void beamOf(int members)
    {
        int previous = b.joint(0, 0, 2);
        for (int k = 1; k <= members; ++k) {
            const int next = b.joint(4.0 * k, 0, k == members ? 3 : 0);
            b.member(previous, next);
            previous = next;
        }
    }

    static int PixelX(double X) { return static_cast<int>(std::lround((X + 4) * 10)); }
    static int PixelY(double Y) { return static_cast<int>(std::lround((50 - Y) * 10)); }

    void hoverAndClick(int x, int y)
    {
        mouse.MouseMove(0, 0, x, y);
        mouse.MouseDown(Left, 0, x, y);
        mouse.MouseUp(Left, 0, x, y);
    }

    PlaneFrameBuilder b;
    RecordingMainWindowControls window;
    PlaneMainCommands commands;
    PlaneCanvasMouse mouse;
};

TEST_F(PlaneCanvasMouseTest, WheelStepsScaleByOneAndAHalfAndKeepThePointUnderThePointer)
{
    mouse.MouseMove(0, 0, 200, 100);  // over the model point (16, 40)
    for (int k = 0; k < 3; ++k) mouse.Wheel(-120);
    EXPECT_NEAR(b.s.ViewScale, 10 * 1.5 * 1.5 * 1.5, 1e-9);
    const PixelPosition under = CanvasToModel(b.s, 200, 100);
    EXPECT_NEAR(under.x, 16, 1e-9);
    EXPECT_NEAR(under.y, 40, 1e-9);
    EXPECT_NEAR(b.s.ViewWindow[0], -b.s.ViewOrigin[0], 1e-12);
    EXPECT_NEAR(b.s.ViewWindow[1] - b.s.ViewWindow[0], 795 / b.s.ViewScale, 1e-9);

    mouse.Wheel(120);
    EXPECT_NEAR(b.s.ViewScale, 10 * 1.5 * 1.5, 1e-9);
    mouse.Wheel(0);
    EXPECT_NEAR(b.s.ViewScale, 10 * 1.5 * 1.5, 1e-9);
}

TEST_F(PlaneCanvasMouseTest, WheelZoomStaysWithinTheZoomWindowsRange)
{
    mouse.MouseMove(0, 0, 200, 100);
    // 60 steps in would make 10 · 1.5^60 ≈ 3.7e11 pixels per metre: a point 10 m away would lie at a
    // pixel far beyond any integer the drawing can use.
    for (int k = 0; k < 60; ++k) mouse.Wheel(-120);
    EXPECT_DOUBLE_EQ(b.s.ViewScale, MaxViewScale);
    EXPECT_NEAR(CanvasToModel(b.s, 200, 100).x, 16, 1e-9);
    EXPECT_NEAR(CanvasToModel(b.s, 200, 100).y, 40, 1e-9);
    EXPECT_NEAR(ModelToCanvas(b.s, 26, 40).x, 200 + 10 * MaxViewScale, 1e-3);

    // 10 / 1.5^35 would be 7e-6 pixels per metre.
    setView(10, -4, -50);
    for (int k = 0; k < 35; ++k) mouse.Wheel(120);
    EXPECT_DOUBLE_EQ(b.s.ViewScale, MinViewScale);
    for (double edge : b.s.ViewWindow) EXPECT_TRUE(std::isfinite(edge));
    EXPECT_NEAR(CanvasToModel(b.s, 200, 100).x, 16, 1e-6);
}

TEST(WheelStepScale, StopsAtTheRangeButNeverJumpsAFittedViewIntoIt)
{
    EXPECT_DOUBLE_EQ(WheelStepScale(20000, -120), MaxViewScale);
    EXPECT_DOUBLE_EQ(WheelStepScale(0.12, 120), MinViewScale);
    // A fit of a very small or very large frame may lie outside: a step toward the range changes it,
    // a step away does nothing.
    EXPECT_DOUBLE_EQ(WheelStepScale(60000, -120), 60000);
    EXPECT_DOUBLE_EQ(WheelStepScale(60000, 120), 40000);
    EXPECT_DOUBLE_EQ(WheelStepScale(0.03, 120), 0.03);
    EXPECT_NEAR(WheelStepScale(0.03, -120), 0.045, 1e-15);
}

TEST_F(PlaneCanvasMouseTest, WheelIsIgnoredWhileAPanOrAZoomWindowIsUnderWay)
{
    mouse.MouseDown(Middle, 0, 100, 100);
    mouse.Wheel(-120);
    EXPECT_EQ(b.s.ViewScale, 10);
    mouse.MouseUp(Middle, 0, 100, 100);
    commands.CommandClick(1);
    mouse.Wheel(-120);
    EXPECT_EQ(b.s.ViewScale, 10);
}

TEST_F(PlaneCanvasMouseTest, MiddleOrShiftedDragMovesTheDrawingWithThePointer)
{
    for (const auto& [button, shift] : {std::pair{Middle, 0}, std::pair{Left, Shift}}) {
        setView(10, -4, -50);
        mouse.MouseDown(button, shift, 100, 100);
        EXPECT_EQ(b.s.PanState, 1);
        EXPECT_EQ(window.panPointerOn, button == Middle) << "only the middle button shows the pan pointer";
        mouse.MouseMove(button, shift, 130, 80);
        EXPECT_EQ(b.s.PanState, 2);
        EXPECT_TRUE(window.panLine);
        // The shift key let go during the drag: the release still pans.
        mouse.MouseUp(button, 0, 130, 80);
        EXPECT_EQ(b.s.PanState, 0);
        EXPECT_FALSE(window.panLine);
        EXPECT_FALSE(window.panPointerOn);
        EXPECT_EQ(b.s.ViewScale, 10);
        EXPECT_NEAR(b.s.ViewWindow[0], -7, 1e-12);   // -4 - 30 / 10
        EXPECT_NEAR(b.s.ViewWindow[2], -48, 1e-12);  // -50 + 20 / 10
        EXPECT_NEAR(b.s.ViewWindow[1] - b.s.ViewWindow[0], 79.5, 1e-12);
        EXPECT_NEAR(b.s.ViewOrigin[0], 7, 1e-12);
        EXPECT_NEAR(b.s.ViewOrigin[1], 48, 1e-12);
    }
}

TEST_F(PlaneCanvasMouseTest, ZoomWindowPutsTheRectanglesCornerAtTheCanvasCorner)
{
    commands.CommandClick(1);
    mouse.MouseDown(Left, 0, 300, 150);
    EXPECT_EQ(b.s.PickStep, 1);
    EXPECT_EQ(window.prompt, "ZOOM WINDOW ICIN 2. NOKTAYI SECIN");
    mouse.MouseMove(0, 0, 100, 50);
    EXPECT_TRUE(window.lines);
    mouse.MouseDown(Left, 0, 100, 50);
    // Corners ordered: (100, 50)-(300, 150) pixels = X 6..26 m, y 45..35 m below the top: 20 m by 10 m.
    EXPECT_NEAR(b.s.ViewScale, std::min(795.0 / 20, 595.0 / 10), 1e-9);
    EXPECT_NEAR(b.s.ViewWindow[0], 6, 1e-9);
    EXPECT_NEAR(b.s.ViewWindow[2], -45, 1e-9);
    EXPECT_NEAR(b.s.ViewWindow[1], 6 + 795 / b.s.ViewScale, 1e-9);
    EXPECT_NEAR(b.s.ViewOrigin[0], -6, 1e-9);
    EXPECT_EQ(b.s.ZoomWindowMode, 0);
    EXPECT_EQ(b.s.PickStep, 0);
    EXPECT_EQ(window.prompt, "");
    EXPECT_FALSE(window.lines);
}

TEST_F(PlaneCanvasMouseTest, ZoomWindowNeverGoesAboveItsLargestScale)
{
    setView(1000, 0, 0);
    commands.CommandClick(1);
    mouse.MouseDown(Left, 0, 100, 100);
    mouse.MouseMove(0, 0, 102, 102);
    mouse.MouseDown(Left, 0, 102, 102);
    EXPECT_DOUBLE_EQ(b.s.ViewScale, MaxViewScale);
}

TEST_F(PlaneCanvasMouseTest, AnEmptyZoomRectangleLeavesTheViewAndEndsTheCommand)
{
    commands.CommandClick(1);
    mouse.MouseDown(Left, 0, 100, 50);
    mouse.MouseDown(Left, 0, 100, 50);  // no move between: the rectangle has no width
    EXPECT_EQ(b.s.ViewScale, 10);
    EXPECT_EQ(b.s.ViewWindow[0], -4);
    EXPECT_EQ(b.s.ZoomWindowMode, 0);
    EXPECT_EQ(b.s.PickStep, 1);
    EXPECT_EQ(window.prompt, "ZOOM WINDOW ICIN 2. NOKTAYI SECIN");
}

TEST_F(PlaneCanvasMouseTest, DeletingAMemberAtTheTableLimitShiftsTheRowsBelowAndBlanksTheLast)
{
    for (int m = 1; m <= MaxMembers; ++m) {
        b.s.PlaneMemberTable[m].Name = FitName("M" + std::to_string(m));
        b.s.PlaneMemberTable[m].JointI = 1;
        b.s.PlaneMemberTable[m].JointJ = 2;
    }
    b.s.MemberCount = MaxMembers;
    // Row 0 holds the record a page stored last; it is no blank template.
    b.s.PlaneMemberTable[0].Name = FitName("PAGE");
    b.s.PlaneMemberTable[0].JointI = 7;

    ASSERT_TRUE(DeletePlaneMember(b.s, 3));
    EXPECT_EQ(b.s.MemberCount, MaxMembers - 1);
    EXPECT_EQ(TrimRight(b.s.PlaneMemberTable[3].Name), "M4");
    EXPECT_EQ(TrimRight(b.s.PlaneMemberTable[MaxMembers - 1].Name), "M2000");
    EXPECT_EQ(b.s.PlaneMemberTable[MaxMembers], PlaneMemberRecord{});
    EXPECT_EQ(TrimRight(b.s.PlaneMemberTable[0].Name), "PAGE");

    EXPECT_FALSE(DeletePlaneMember(b.s, 0));
    EXPECT_FALSE(DeletePlaneMember(b.s, MaxMembers));
    EXPECT_EQ(b.s.MemberCount, MaxMembers - 1);
}

TEST_F(PlaneCanvasMouseTest, ArmedDeleteRemovesTheMemberUnderThePointerAndStaysArmed)
{
    beamOf(5);
    commands.CommandClick(19);
    hoverAndClick(PixelX(10), PixelY(0));  // the middle of member 3
    EXPECT_EQ(b.s.MemberCount, 4);
    EXPECT_EQ(TrimRight(b.s.PlaneMemberTable[3].Name), "M4");
    EXPECT_EQ(TrimRight(b.s.PlaneMemberTable[4].Name), "M5");
    EXPECT_EQ(b.s.PendingCommand, 4);
    EXPECT_EQ(b.s.JointCount, 6) << "every joint is still used";

    // A click on empty canvas deletes nothing.
    hoverAndClick(PixelX(10), PixelY(20));
    EXPECT_EQ(b.s.MemberCount, 4);
}

TEST_F(PlaneCanvasMouseTest, RightClickCancelsTheArmedCommandAndOpensTheMenuOfWhatIsUnderIt)
{
    beamOf(11);  // joints 1..12
    window.pressed[19] = true;
    commands.CommandClick(19);
    mouse.MouseUp(Right, 0, PixelX(44), PixelY(0));
    EXPECT_FALSE(window.pressed[19]);
    EXPECT_EQ(b.s.PendingCommand, 0);
    EXPECT_EQ(window.menu, "joint:Joint 12");

    window.menu.clear();
    mouse.MouseUp(Right, 0, PixelX(2), PixelY(0));
    EXPECT_EQ(window.menu, "member:Member M1");

    window.menu.clear();
    mouse.MouseUp(Right, 0, PixelX(2), PixelY(30));
    EXPECT_EQ(window.menu, "") << "empty canvas: only the cancel";

    b.s.ResultsMode = 1;
    mouse.MouseUp(Right, 0, PixelX(44), PixelY(0));
    EXPECT_EQ(window.menu, "") << "no menus in the results view";
}

TEST_F(PlaneCanvasMouseTest, MenuCopyPlacesOneCopyWhileTheCopyCommandWaitsForTheNext)
{
    beamOf(1);
    mouse.MouseUp(Right, 0, PixelX(2), PixelY(0));
    ASSERT_EQ(window.menu, "member:Member M1");
    mouse.MemberCopyItem();
    EXPECT_EQ(b.s.MemberDrawState, 1);
    EXPECT_EQ(b.s.SheetKind, -17);
    hoverAndClick(PixelX(2), PixelY(20));
    EXPECT_EQ(window.prompt, "ELEMAN SAG UCUNU ISARETLEYIN");
    // While the member is placed the read-out shows the offset from its first end.
    mouse.MouseMove(0, 0, PixelX(6), PixelY(25));
    EXPECT_EQ(window.readOutX, "X=4.");
    EXPECT_EQ(window.readOutY, "Y=5.");
    EXPECT_TRUE(window.lines) << "the member's rubber band";
    hoverAndClick(PixelX(6), PixelY(25));
    EXPECT_EQ(b.s.MemberCount, 2);
    EXPECT_EQ(b.s.PendingCommand, 0);
    EXPECT_EQ(b.s.MemberDrawState, 0);
    EXPECT_EQ(window.prompt, "");
    EXPECT_FALSE(window.lines);

    // The copy command: after the two clicks it waits for the next member to copy.
    commands.CommandClick(17);
    hoverAndClick(PixelX(2), PixelY(0));
    EXPECT_EQ(b.s.PendingCommand, -2);
    EXPECT_EQ(window.prompt, "ELEMAN SOL UCUNU ISARETLEYIN");
    hoverAndClick(PixelX(2), PixelY(-20));
    hoverAndClick(PixelX(6), PixelY(-20));
    EXPECT_EQ(b.s.MemberCount, 3);
    EXPECT_EQ(b.s.PendingCommand, 2);
    EXPECT_EQ(window.prompt, "KOPYALAMA ICIN ELEMAN SECIN");
    // Without a move the read-out gives absolute coordinates.
    mouse.MouseMove(0, 0, PixelX(6), PixelY(25));
    EXPECT_EQ(window.readOutX, "X=6.");
    EXPECT_EQ(window.readOutY, "Y=25.");
}

TEST_F(PlaneCanvasMouseTest, CopyCommandIgnoresAClickOnAJoint)
{
    beamOf(1);
    commands.CommandClick(17);
    hoverAndClick(PixelX(0), PixelY(0));
    EXPECT_EQ(b.s.PendingCommand, 2);
    EXPECT_EQ(b.s.MemberDrawState, 0);
}

TEST_F(PlaneCanvasMouseTest, ShiftedJointTakesItsRubberBandsAlongAndMoves)
{
    beamOf(2);  // joints at X = 0, 4, 8; joint 2 is shared by both members
    commands.CommandClick(27);
    hoverAndClick(PixelX(4), PixelY(0));
    EXPECT_EQ(b.s.PickStep, 1);
    EXPECT_EQ(window.bands.size(), 2u);
    mouse.MouseMove(0, 0, PixelX(4), PixelY(3));
    ASSERT_EQ(window.bands.size(), 2u);
    EXPECT_EQ(window.bands[0].toY, PixelY(3));
    mouse.MouseDown(Left, 0, PixelX(4), PixelY(3));
    EXPECT_NEAR(b.s.PlaneJointTable[2].Y, 3, 1e-6);
    EXPECT_NEAR(b.s.PlaneJointTable[2].X, 4, 1e-6);
    EXPECT_EQ(b.s.PendingCommand, 0);
    EXPECT_TRUE(window.bands.empty());
    EXPECT_EQ(window.prompt, "");
}

TEST_F(PlaneCanvasMouseTest, QueryOpensTheMemberOrJointPage)
{
    beamOf(2);
    std::vector<std::pair<int, int>> pages;
    PlaneMainWindowDialogs dialogs;
    dialogs.ShowPage = [&](int kind) { pages.push_back({kind, b.s.CurrentRecord}); };
    commands.SetDialogs(dialogs);
    commands.CommandClick(16);
    hoverAndClick(PixelX(6), PixelY(0));
    hoverAndClick(PixelX(8), PixelY(0));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], std::make_pair(13, 2));
    EXPECT_EQ(pages[1], std::make_pair(15, 3));
    EXPECT_EQ(b.s.PendingCommand, 1);
}

}  // namespace
}  // namespace kiv1
