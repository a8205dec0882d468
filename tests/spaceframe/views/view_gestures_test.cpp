// Pan, zoom window, wheel zoom, the selection drag and the right-button cancel of the plan and section views,
// driven as event sequences on the plain gesture state machine.

#include "spaceframe/views/view_gestures.h"

#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv3d {
namespace {

using Kind = GestureViewKind;

// A plan at 20 px/m on a 1000 × 800 canvas whose window starts at X = -2 and top -12 (OriginX 2, OriginY 12):
// pixel (0, 0) is model (-2, 12), pixel (1000, 800) model (48, -28).
class ViewGesturesTest : public ::testing::Test {
protected:
    // Each test starts from this mapping: model X = pixel x / Scale − OriginX and model Y =
    // OriginY − pixel y / Scale, so pixel (100, 100) is model (5 − 2, 12 − 5) = (3, 7). WindowTop
    // and WindowBottom count Y downward, hence −12 and 28 for the model's 12 and −28. Looping
    // tests call this again; it resets s but leaves mouse and g as they are.
    void SetUp() override
    {
        s.AttachHost(&host);
        // Plan presses are refused until StartupDone is set, as the start-up test checks.
        s.StartupDone = 1;
        s.WindowLayout[2] = 1;
        Viewport& v = s.PlanViewport;
        v.Scale = 20;
        v.ViewWidth = 1000;
        v.ViewHeight = 800;
        v.WindowLeft = -2;
        v.WindowRight = 48;
        v.WindowTop = -12;
        v.WindowBottom = 28;
        v.OriginX = 2;
        v.OriginY = 12;
        // The section gets the same mapping, so tests that drive Kind::Section reuse the plan's
        // pixel numbers.
        s.SectionViewport = v;
    }

    Viewport& Plan() { return s.PlanViewport; }
    GestureOutcome Press(int button, int shift, double x, double y, Kind view = Kind::Plan)
    {
        return g.Press(view, button, shift, x, y);
    }
    GestureOutcome MoveTo(int buttons, int shift, double x, double y, Kind view = Kind::Plan)
    {
        return g.Move(view, buttons, shift, x, y, 1000, 800);
    }
    GestureOutcome Release(int button, int shift, double x, double y, Kind view = Kind::Plan)
    {
        return g.Release(view, button, shift, x, y);
    }

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
    ViewMouseState mouse;
    // g is built from s and mouse, so it must stay declared after them: members are constructed in
    // declaration order.
    ViewGestures g{s, mouse};
};

TEST_F(ViewGesturesTest, MiddleDragPansSoThePressedModelPointLandsUnderTheRelease)
{
    // Press at (100, 100): model (3, 7). Released at (160, 140) the window moves 3 m left and 2 m up.
    EXPECT_FALSE(Press(MiddleButton, 0, 100, 100).ToEditGestures);
    // The pan goes to 1 on the press, 2 on the first move and 0 on the release; only the release
    // shifts the window.
    EXPECT_EQ(mouse.PanState, 1);
    EXPECT_TRUE(mouse.CustomPointer);
    MoveTo(MiddleButton, 0, 160, 140);
    EXPECT_EQ(mouse.PanState, 2);
    EXPECT_EQ(Plan().WindowLeft, -2) << "the view does not move while dragged";
    EXPECT_TRUE(Release(MiddleButton, 0, 160, 140).Redraw);
    EXPECT_EQ(mouse.PanState, 0);
    EXPECT_FALSE(mouse.PanLineShown);
    // Release pixel (160, 140) must show model (3, 7): 160 / 20 − OriginX = 3 gives OriginX 5, so
    // the left edge goes from −2 to −5 and the 50 m wide window ends at 45; OriginY 14 likewise
    // puts WindowTop at −14.
    EXPECT_DOUBLE_EQ(Plan().WindowLeft, -5);
    EXPECT_DOUBLE_EQ(Plan().WindowRight, 45);
    EXPECT_DOUBLE_EQ(Plan().WindowTop, -14);
    EXPECT_DOUBLE_EQ(Plan().WindowBottom, 26);
    EXPECT_DOUBLE_EQ(ModelX(Plan(), 160), 3);
    EXPECT_DOUBLE_EQ(ModelY(Plan(), 140), 7);
    EXPECT_DOUBLE_EQ(Plan().Scale, 20);
}

TEST_F(ViewGesturesTest, PanPressAndReleaseWithoutMovingRedrawsUnchanged)
{
    Press(MiddleButton, 0, 300, 300);
    EXPECT_TRUE(Release(MiddleButton, 0, 300, 300).Redraw);
    EXPECT_DOUBLE_EQ(Plan().WindowLeft, -2);
    EXPECT_DOUBLE_EQ(Plan().WindowTop, -12);
}

TEST_F(ViewGesturesTest, ModifiedLeftPressPansOnlyWhileNoRubberLineShows)
{
    // Shift state 1 with the left button pans like the middle button, without the custom pointer,
    // and only while no rubber line is shown.
    const GestureOutcome pan = Press(LeftButton, 1, 100, 100);
    EXPECT_FALSE(pan.ToEditGestures);
    EXPECT_EQ(mouse.PanState, 1);
    EXPECT_FALSE(mouse.CustomPointer) << "only the middle button shows the pan pointer";
    Release(LeftButton, 1, 100, 100);

    mouse.RubberLineShown = true;
    EXPECT_TRUE(Press(LeftButton, 1, 100, 100).ToEditGestures) << "acts as a plain left press";
    EXPECT_EQ(mouse.PanState, 0);
    // With the rubber line shown, even a middle press starts no pan.
    const GestureOutcome middle = Press(MiddleButton, 0, 100, 100);
    EXPECT_FALSE(middle.ToEditGestures);
    EXPECT_EQ(mouse.PanState, 0) << "a middle press neither pans nor clicks";
}

TEST_F(ViewGesturesTest, PlanIgnoresPressesBeforeStartUpAndRightPressesAlways)
{
    s.StartupDone = 0;
    EXPECT_FALSE(Press(LeftButton, 0, 10, 10).ToEditGestures);
    EXPECT_FALSE(Press(MiddleButton, 0, 10, 10).Redraw);
    EXPECT_EQ(mouse.PanState, 0);
    s.StartupDone = 1;
    EXPECT_FALSE(Press(RightButton, 0, 10, 10).ToEditGestures);
    EXPECT_TRUE(Press(LeftButton, 0, 10, 10).ToEditGestures);
}

TEST_F(ViewGesturesTest, ZoomWindowFitsTheWindowAtACommonScale)
{
    // Corners (100, 100) and (300, 200): model X 3..13 and top -7..-2, 10 m × 5 m. The scale is the smaller
    // of 1000/10 and 800/5: 100 px/m; the window's upper left corner becomes the view's.
    struct Drag {
        double x1, y1, x2, y2;
    };
    for (const Drag d : {Drag{100, 100, 300, 200}, Drag{300, 200, 100, 100}}) {
        // SetUp runs again so the reversed corner order starts from the same 20 px/m plan; the
        // identical expected values show the order of the corners does not matter.
        SetUp();
        g.ArmZoomWindow();
        EXPECT_EQ(s.ZoomWindowStep, 1);
        EXPECT_FALSE(Press(LeftButton, 0, d.x1, d.y1).Redraw);
        // The first press records the corner (PickStep 1) and its view (GestureView 1 for the
        // plan); only a second press in that view completes the zoom.
        EXPECT_EQ(s.PickStep, 1);
        EXPECT_EQ(s.GestureView, 1);
        MoveTo(0, 0, d.x2, d.y2);
        EXPECT_TRUE(mouse.WindowLinesShown);
        EXPECT_TRUE(Press(LeftButton, 0, d.x2, d.y2).Redraw);
        EXPECT_FALSE(mouse.WindowLinesShown);
        EXPECT_DOUBLE_EQ(Plan().Scale, 100);
        EXPECT_DOUBLE_EQ(Plan().WindowLeft, 3);
        EXPECT_DOUBLE_EQ(Plan().WindowRight, 13);
        EXPECT_DOUBLE_EQ(Plan().WindowTop, -7);
        // 10 m at 100 px/m fills the 1000 px width, but 5 m fills only 500 of the 800 px, so the
        // bottom follows the view height: −7 + 800 / 100 = 1. OriginX −3 puts pixel 0 on model X
        // 3.
        EXPECT_DOUBLE_EQ(Plan().WindowBottom, 1);
        EXPECT_DOUBLE_EQ(Plan().OriginX, -3);
        EXPECT_DOUBLE_EQ(Plan().OriginY, 7);
        EXPECT_EQ(s.ZoomWindowStep, 0);
        EXPECT_EQ(s.PickStep, 0);
    }
}

TEST_F(ViewGesturesTest, ZoomWindowScaleStopsAt30000)
{
    // At 40 px/m a 1 px square is 0.025 m wide: 1000 / 0.025 = 40000 px/m, above the limit.
    Plan().Scale = 40;
    g.ArmZoomWindow();
    Press(LeftButton, 0, 100, 100);
    MoveTo(0, 0, 101, 101);
    Press(LeftButton, 0, 101, 101);
    // The 1 px square gives 32000 px/m down as well as 40000 across; even the smaller exceeds the
    // cap.
    EXPECT_DOUBLE_EQ(Plan().Scale, 30000);
}

TEST_F(ViewGesturesTest, ZoomWindowOfNoWidthEndsTheZoomAndLeavesTheView)
{
    g.ArmZoomWindow();
    Press(LeftButton, 0, 100, 100);
    MoveTo(0, 0, 100, 300);
    // A window of zero width has no scale to fit: the second press ends the zoom without a redraw
    // and the view is untouched.
    EXPECT_FALSE(Press(LeftButton, 0, 100, 300).Redraw);
    EXPECT_EQ(s.ZoomWindowStep, 0);
    EXPECT_DOUBLE_EQ(Plan().Scale, 20);
    EXPECT_DOUBLE_EQ(Plan().WindowLeft, -2);
}

TEST_F(ViewGesturesTest, ZoomWindowBegunInOneViewIgnoresTheOther)
{
    g.ArmZoomWindow();
    Press(LeftButton, 0, 100, 100, Kind::Plan);
    MoveTo(0, 0, 300, 200, Kind::Section);
    EXPECT_FALSE(mouse.WindowLinesShown);
    // A section press cannot finish a zoom armed in the plan: PickStep stays 1, waiting for the
    // plan's second corner.
    EXPECT_FALSE(Press(LeftButton, 0, 300, 200, Kind::Section).Redraw);
    EXPECT_EQ(s.PickStep, 1);
    EXPECT_DOUBLE_EQ(s.SectionViewport.Scale, 20);
}

TEST_F(ViewGesturesTest, WheelZoomKeepsTheModelPointUnderThePointer)
{
    // Pointer (250, 200) is model (10.5, 2).
    MoveTo(0, 0, 250, 200);
    // A negative turn zooms in by 1.5 (20 to 30 px/m), a positive one out by the same factor, and
    // the window shifts so pixel (250, 200) still shows model (10.5, 2), e.g. OriginX becomes 250
    // / 30 − 10.5 ≈ −2.17.
    EXPECT_TRUE(g.Wheel(Kind::Plan, -1, 0).Redraw);
    EXPECT_DOUBLE_EQ(Plan().Scale, 30);
    EXPECT_NEAR(ModelX(Plan(), 250), 10.5, 1e-12);
    EXPECT_NEAR(ModelY(Plan(), 200), 2, 1e-12);
    EXPECT_NEAR(Plan().WindowRight - Plan().WindowLeft, 1000.0 / 30, 1e-12);
    EXPECT_TRUE(g.Wheel(Kind::Plan, 3, 0).Redraw) << "the size of the turn does not matter";
    EXPECT_DOUBLE_EQ(Plan().Scale, 20);
    EXPECT_NEAR(ModelX(Plan(), 250), 10.5, 1e-12);
    EXPECT_NEAR(ModelY(Plan(), 200), 2, 1e-12);
}

TEST_F(ViewGesturesTest, WheelZoomLimitsAndBlocks)
{
    Plan().Scale = 3000;
    EXPECT_TRUE(g.Wheel(Kind::Plan, -1, 0).Redraw);
    // One notch in from 3000 gives 4500; the next notch would pass the upper limit and is refused,
    // leaving 4500.
    EXPECT_DOUBLE_EQ(Plan().Scale, 4500);
    EXPECT_FALSE(g.Wheel(Kind::Plan, -1, 0).Redraw);
    EXPECT_DOUBLE_EQ(Plan().Scale, 4500);

    // Zooming out from 3.9 px/m would pass the lower limit and is refused; a turn of 0 is no zoom
    // either.
    Plan().Scale = 3.9;
    EXPECT_FALSE(g.Wheel(Kind::Plan, 1, 0).Redraw);
    Plan().Scale = 20;
    EXPECT_FALSE(g.Wheel(Kind::Plan, 0, 0).Redraw);

    EXPECT_FALSE(g.Wheel(Kind::Section, -1, 0).Redraw) << "not the active view";
    EXPECT_TRUE(g.Wheel(Kind::Section, -1, 4).Redraw) << "key state 4 zooms it anyway";

    Press(MiddleButton, 0, 10, 10);
    EXPECT_FALSE(g.Wheel(Kind::Plan, -1, 0).Redraw) << "during a pan";
    Release(MiddleButton, 0, 10, 10);
    // The armed step alone blocks the wheel, before any corner is pressed.
    g.ArmZoomWindow();
    EXPECT_FALSE(g.Wheel(Kind::Plan, -1, 0).Redraw) << "during a zoom window";
}

TEST_F(ViewGesturesTest, WheelZoomKeepsTheRubberLineAnchoredToItsModelPoint)
{
    // The rubber line starts at pixel (100, 100), model (3, 7).
    mouse.RubberLineShown = true;
    s.PickPointsX[1] = 100;
    s.PickPointsY[1] = 100;
    MoveTo(0, 0, 250, 200);
    g.Wheel(Kind::Plan, -1, 0);
    // The rubber line's start is stored in pixels, so the wheel rewrites PickPointsX/Y[1] to the
    // new pixel of model (3, 7).
    EXPECT_NEAR(ModelX(Plan(), s.PickPointsX[1]), 3, 1e-4);
    EXPECT_NEAR(ModelY(Plan(), s.PickPointsY[1]), 7, 1e-4);
}

TEST_F(ViewGesturesTest, SelectionDragLabelFollowsTheDragDirection)
{
    struct Case {
        int target;
        double x, y;
        const char* label;
    };
    // The drag's first corner is the first move after the press: (500, 400).
    for (const Case c : {Case{0, 400, 300, "Cross Window"}, Case{1, 400, 300, "Inside Window"},
                         Case{0, 400, 400, "Inside Window"}, Case{0, 600, 500, "Inside Window"}}) {
        SetUp();
        s.SelectionActive = 0;
        s.SelectionTarget = c.target;
        Press(LeftButton, 0, 490, 390);
        // The first move with the left button held opens the selection and fixes its first corner
        // at the move's point, not the press's.
        MoveTo(LeftButton, 0, 500, 400);
        EXPECT_EQ(s.SelectionActive, 1);
        EXPECT_EQ(mouse.PickRect[0], 500);
        // Against corner (500, 400), target 0 labels the up-left drag Cross Window, but a drag
        // left along the row or down-right Inside Window; target 1 labels even the up-left drag
        // Inside Window.
        MoveTo(LeftButton, 0, c.x, c.y);
        EXPECT_EQ(mouse.LabelText, c.label) << c.target << " " << c.x << " " << c.y;
        EXPECT_TRUE(mouse.LabelShown);
        EXPECT_TRUE(mouse.WindowLinesShown);
        Release(LeftButton, 0, c.x, c.y);
        EXPECT_EQ(s.SelectionActive, 0);
        EXPECT_FALSE(mouse.WindowLinesShown);
    }
}

TEST_F(ViewGesturesTest, SelectionDragIsBlockedByPendingPicksAndResultsMode)
{
    s.MemberDrawMode = 1;
    // No press is needed: a left-held move starts a selection unless blocked, here first by the
    // pending member drawing, then by results mode.
    MoveTo(LeftButton, 0, 500, 400);
    EXPECT_EQ(s.SelectionActive, 0);
    s.MemberDrawMode = 0;
    s.ResultsMode = 1;
    MoveTo(LeftButton, 0, 500, 400);
    EXPECT_EQ(s.SelectionActive, 0);
    s.ResultsMode = 0;
    s.PlaneChoiceSwitches[0] = 1;  // the section's switch does not block the plan
    MoveTo(LeftButton, 0, 500, 400);
    EXPECT_EQ(s.SelectionActive, 1);
}

TEST_F(ViewGesturesTest, SelectionReleaseOpensTheToolListOnlyForAWindowWithArea)
{
    // One member from model (3, 7) to (4, 7): pixels (100, 100) to (120, 100); plan-drawn, at level 0 band.
    s.JointTable[1] = {.X = 3, .Y = 7};
    s.JointTable[2] = {.X = 4, .Y = 7};
    s.JointCount = 2;
    s.MemberTable[1].JointI = 1;
    s.MemberTable[1].JointJ = 2;
    s.MemberTable[1].PlanDrawState = 1;
    s.MemberCount = 1;

    // The window (90, 90)–(130, 110) holds both member ends, pixels (100, 100) and (120, 100), so
    // the member is selected and tool list 4 is offered.
    MoveTo(LeftButton, 0, 90, 90);
    MoveTo(LeftButton, 0, 130, 110);
    GestureOutcome out = Release(LeftButton, 0, 130, 110);
    EXPECT_TRUE(out.SelectionMade);
    EXPECT_EQ(out.ToolListKind, 4);
    EXPECT_EQ(mouse.SelectedCount, 1);

    // A drag of no height selects (the member lies on its line) but opens no list.
    MoveTo(LeftButton, 0, 90, 100);
    MoveTo(LeftButton, 0, 130, 100);
    out = Release(LeftButton, 0, 130, 100);
    EXPECT_TRUE(out.SelectionMade);
    EXPECT_EQ(out.ToolListKind, 0);
}

TEST_F(ViewGesturesTest, RightReleaseCancelsEveryGestureAndTheSelection)
{
    s.JointTable[1] = {.X = 3, .Y = 7};
    s.JointCount = 1;
    s.JointTable[1].Selected = 1;
    mouse.SelectedCount = 1;
    s.PickStep = 1;
    s.ZoomWindowStep = 1;
    s.PendingCommand = 3;
    s.MemberDrawMode = 1;
    s.PlaneChoiceSwitches[1] = 1;
    mouse.PolyCopyOn = 1;
    mouse.RubberLineShown = mouse.WindowLinesShown = mouse.ShiftLinesShown = mouse.LabelShown = true;

    // The release pixel (100, 100) is reported as model (3, 7) for the context hover, and every
    // pending step, command, mode, switch, selection and shown line is cleared.
    const GestureOutcome out = Release(RightButton, 0, 100, 100);
    EXPECT_TRUE(out.ContextHover);
    EXPECT_DOUBLE_EQ(out.ModelX, 3);
    EXPECT_DOUBLE_EQ(out.ModelY, 7);
    EXPECT_EQ(s.PickStep, 0);
    EXPECT_EQ(s.ZoomWindowStep, 0);
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_EQ(s.MemberDrawMode, 0);
    EXPECT_EQ(s.PlaneChoiceSwitches[1], 0);
    EXPECT_EQ(mouse.PolyCopyOn, 0);
    EXPECT_EQ(s.JointTable[1].Selected, 0);
    EXPECT_EQ(mouse.SelectedCount, 0);
    EXPECT_FALSE(mouse.RubberLineShown || mouse.WindowLinesShown || mouse.ShiftLinesShown || mouse.LabelShown);

    s.ResultsMode = 1;
    EXPECT_FALSE(Release(RightButton, 0, 100, 100).ContextHover) << "no tool list in results mode";
}

TEST_F(ViewGesturesTest, ReleaseEndsAPanBeforeAnythingElse)
{
    s.PendingCommand = 3;
    Press(MiddleButton, 0, 100, 100);
    // The middle press's pan is ended by this right release: the window moves 20 px = 1 m left, so
    // model 3 from press pixel 100 lands under 120, and the pending command survives.
    const GestureOutcome out = Release(RightButton, 0, 120, 100);
    EXPECT_TRUE(out.Redraw);
    EXPECT_FALSE(out.ContextHover);
    EXPECT_EQ(s.PendingCommand, 3) << "the pan's release cancels nothing";
    EXPECT_DOUBLE_EQ(Plan().WindowLeft, -3);
}

}  // namespace
}  // namespace kiv3d
