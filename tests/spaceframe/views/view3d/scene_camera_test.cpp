/*
 * Checks the 3D view's camera: how a new camera is set from the model's extents and the
 * keep-or-reset value in WindowLayout[1], how presses and releases move the drag state among idle,
 * rotate, pan and zoom, how pointer moves turn pixels into rotation, pan and zoom, the pick-size
 * floor, and how a wheel step is worked out from the cursor's near-plane points. A drag needs a
 * press before any move, since a move in the idle state changes nothing. The tests read the
 * camera's fields directly after each call.
 */
#include "spaceframe/views/view3d/scene_camera.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/model_extents.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

// Each test starts from an empty ProgramState whose extents SetUp computes, so any test that sets
// LineEnds itself overrides that.
class SceneCameraTest : public ::testing::Test {
protected:
    ProgramState s;
    View3DState view;
    void SetUp() override { ComputeModelExtents(s, view); }  // no joints: 0..20 on every axis
};

TEST_F(SceneCameraTest, EmptyModelGetsTheDefaultGridAndDistance)
{
    // The value 1 asks for a fresh camera; whatever the value was, NewSceneCamera leaves 2 behind.
    s.WindowLayout[1] = 1;
    const SceneCamera c = NewSceneCamera(s, view);
    EXPECT_EQ(c.GridHalfSize, 40);  // 20 / 2 + 2 = 12 is below 40
    EXPECT_DOUBLE_EQ(CameraDistance(s), 30);  // max(10, 10) + 20
    EXPECT_EQ(c.Zoom, -2);
    EXPECT_EQ(c.RotationX, 0);
    EXPECT_EQ(c.GridLevel, -10);  // the scene shift in height
    EXPECT_EQ(s.WindowLayout[1], 2);
}

TEST_F(SceneCameraTest, GridFollowsTheLargerPlanExtentRoundedHalfToEven)
{
    // LineEnds holds min and max pairs for X, Y and Z; here the plan spans are 101 and 50, so the
    // 101 span sets the grid.
    s.LineEnds = {0, 101, 0, 50, 0, 3};
    EXPECT_EQ(NewSceneCamera(s, view).GridHalfSize, 52);  // 50.5 rounds to 50, + 2
    s.LineEnds = {0, 103, 0, 50, 0, 3};
    EXPECT_EQ(NewSceneCamera(s, view).GridHalfSize, 54);  // 51.5 rounds to 52, + 2
    // A small model far from the origin: d = max(1, 0.5) + 4 is below 20.
    s.LineEnds = {1000, 1002, 50, 51, 2, 6};
    // d = max(half the X span, half the Y span) + the Z span, and it never goes below 20.
    EXPECT_DOUBLE_EQ(CameraDistance(s), 20);
    s.LineEnds = {0, 60, 0, 20, 0, 12};
    EXPECT_DOUBLE_EQ(CameraDistance(s), 42);  // 30 + 12
}

TEST_F(SceneCameraTest, KeepFlagRestoresTheLastCameraResetFlagStartsAfresh)
{
    // Fields in order: zoom, pan X, pan Y, rotation Y, rotation X, viewport width and height, an
    // unread slot, grid level, another unread slot.
    view.CameraRecord = {-7, 1.5, -2.5, 30, -45, 640.4, 480.6, 0, 3.25, 0};
    s.WindowLayout[1] = 3;
    const SceneCamera kept = NewSceneCamera(s, view);
    EXPECT_FLOAT_EQ(kept.Zoom, -7);
    EXPECT_FLOAT_EQ(kept.PanX, 1.5f);
    EXPECT_FLOAT_EQ(kept.PanY, -2.5f);
    EXPECT_FLOAT_EQ(kept.RotationY, 30);
    EXPECT_FLOAT_EQ(kept.RotationX, -45);
    EXPECT_EQ(kept.ViewportWidth, 640);
    // The viewport size is rounded to the nearest whole pixel: 640.4 gives 640 and 480.6 gives
    // 481.
    EXPECT_EQ(kept.ViewportHeight, 481);
    EXPECT_FLOAT_EQ(kept.GridLevel, 3.25f);
    EXPECT_EQ(s.WindowLayout[1], 2);
    // Only the value 1 discards the record; 3 here and 2 below both restore it.
    s.WindowLayout[1] = 1;
    const SceneCamera fresh = NewSceneCamera(s, view);
    EXPECT_FLOAT_EQ(fresh.Zoom, -2);
    EXPECT_FLOAT_EQ(fresh.RotationY, 0);
    // Stored and restored again unchanged.
    StoreCamera(kept, view);
    s.WindowLayout[1] = 2;
    const SceneCamera again = NewSceneCamera(s, view);
    EXPECT_FLOAT_EQ(again.Zoom, kept.Zoom);
    EXPECT_FLOAT_EQ(again.RotationX, kept.RotationX);
}

struct RotateCase {
    int dx;
    int dy;
    float rotationY;
    float rotationX;
};

class RotateDragTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateDragTest, HalfADegreePerPixelRoundedAndWrapped)
{
    const RotateCase& c = GetParam();
    SceneCamera cam;
    // The left button alone starts a rotate drag. The press also stores the start point, so the
    // move below measures dx and dy from (100, 100).
    ASSERT_TRUE(CameraPress(cam, SceneLeftButton, 100, 100));
    EXPECT_EQ(cam.Drag, DragRotate);
    ASSERT_TRUE(CameraMove(cam, SceneLeftButton, 100.0f + c.dx, 100.0f + c.dy));
    EXPECT_FLOAT_EQ(cam.RotationY, c.rotationY);
    EXPECT_FLOAT_EQ(cam.RotationX, c.rotationX);
}

// dx turns RotationY and dy turns RotationX, half a degree per pixel, rounded half to even and
// then wrapped by 360.
INSTANTIATE_TEST_SUITE_P(Drags, RotateDragTest,
                         ::testing::Values(RotateCase{1, 0, 0, 0},        // 0.5 rounds to 0
                                           RotateCase{3, 0, 2, 0},        // 1.5 rounds to 2
                                           RotateCase{5, -3, 2, -2},      // 2.5 to 2, −1.5 to −2
                                           RotateCase{722, 0, 1, 0},      // 361° wraps to 1°
                                           RotateCase{-722, 0, -1, 0},    // −361° wraps to −1°
                                           RotateCase{0, 180, 0, 90}));

TEST(SceneCameraDrag, BothButtonsZoomThenOneReleasedGoesOnWithoutAJump)
{
    SceneCamera c;
    CameraPress(c, SceneLeftButton, 0, 0);
    CameraPress(c, SceneRightButton, 0, 0);
    EXPECT_EQ(c.Drag, DragZoom);
    // A zoom drag changes Zoom and PanY by 0.1 per pixel of dy.
    CameraMove(c, SceneBothButtons, 0, 10);
    EXPECT_FLOAT_EQ(c.Zoom, -1);  // −2 + 10 · 0.1
    EXPECT_FLOAT_EQ(c.PanY, 1);

    // Each branch works on a copy, so both start from the same zoomed camera.
    SceneCamera panning = c;
    CameraRelease(panning, SceneLeftButton, 0, 10);
    EXPECT_EQ(panning.Drag, DragPan);
    // The release stored (0, 10) as the last point, so a move to the same place gives no step.
    CameraMove(panning, SceneRightButton, 0, 10);  // same place: nothing moves
    EXPECT_FLOAT_EQ(panning.Zoom, -1);
    EXPECT_FLOAT_EQ(panning.PanY, 1);
    // A pan drag moves PanX by 0.05 per pixel of dx. It moves PanY by −0.05 and Zoom by +0.05 per
    // pixel of dy.
    CameraMove(panning, SceneRightButton, 4, 20);
    EXPECT_FLOAT_EQ(panning.PanX, 0.2f);   // 4 · 0.05
    EXPECT_FLOAT_EQ(panning.PanY, 0.5f);   // 1 − 10 · 0.05
    EXPECT_FLOAT_EQ(panning.Zoom, -0.5f);  // −1 + 10 · 0.05

    SceneCamera rotating = c;
    CameraRelease(rotating, SceneRightButton, 0, 10);
    EXPECT_EQ(rotating.Drag, DragRotate);
    CameraMove(rotating, SceneLeftButton, 6, 10);
    EXPECT_FLOAT_EQ(rotating.RotationY, 3);
    EXPECT_FLOAT_EQ(rotating.Zoom, -1);
    CameraRelease(rotating, SceneLeftButton, 6, 10);
    EXPECT_EQ(rotating.Drag, DragIdle);
    // With no drag the move returns false but still records the pointer position.
    EXPECT_FALSE(CameraMove(rotating, 0, 50, 50));  // idle: a move changes nothing
    EXPECT_EQ(rotating.LastX, 50);
}

TEST(SceneCameraDrag, PressAndReleaseTable)
{
    struct Step {
        int before;
        bool press;
        int button;
        int after;
    };
    const Step steps[] = {
        {DragPan, true, SceneLeftButton, DragZoom},     {DragIdle, true, SceneLeftButton, DragRotate},
        {DragRotate, true, SceneRightButton, DragZoom}, {DragZoom, true, SceneRightButton, DragPan},
        {DragRotate, true, SceneBothButtons, DragZoom}, {DragZoom, false, SceneLeftButton, DragPan},
        {DragRotate, false, SceneLeftButton, DragIdle}, {DragZoom, false, SceneRightButton, DragRotate},
        {DragPan, false, SceneRightButton, DragIdle},   {DragPan, false, SceneBothButtons, DragZoom},
        {DragZoom, false, SceneBothButtons, DragIdle},
    };
    for (const Step& st : steps) {
        SceneCamera c;
        // Drag is forced to the starting state so that each row tests one transition alone.
        c.Drag = st.before;
        if (st.press) CameraPress(c, st.button, 0, 0); else CameraRelease(c, st.button, 0, 0);
        EXPECT_EQ(c.Drag, st.after) << "state " << st.before << (st.press ? " press " : " release ") << st.button;
    }
}

TEST(SceneCameraPickSize, BelowOneGivesAHundredth)
{
    SceneCamera c;
    SetPickSize(c, 0);
    EXPECT_FLOAT_EQ(c.PickSize, 0.01f);
    SetPickSize(c, 3);
    EXPECT_FLOAT_EQ(c.PickSize, 3.0f);
}

TEST(SceneCameraWheel, CursorInTheMiddleZoomsStraightIn)
{
    // Camera at (0, 30, 30), looking at the origin; the cursor in the middle of a 400 × 300 view. The
    // cursor's near-plane point lies 0.1 from the eye towards the target: farther than 0.75 of the eye's
    // distance from the origin, so the step factor is 4.
    WheelView v;
    v.Width = 400;
    v.Height = 300;
    v.CameraPosition = {0, 30, 30};
    v.Near = 0.1;
    v.CursorX = 200;
    v.CursorY = 150;
    // The eye lies √1800 from the origin, so 30·k on each axis is a 0.1 step along the unit
    // direction to the origin.
    const double k = 0.1 / std::sqrt(1800.0);
    v.AtCursor = {0, 30 - 30 * k, 30 - 30 * k};
    v.AtTop = {0, 30.05, 29.95};
    v.AtBottom = {0, 29.95, 30.05};
    v.AtLeft = {-0.05, 30, 30};
    v.AtRight = {0.05, 30, 30};
    const WheelStep step = ComputeWheelStep(v);
    EXPECT_DOUBLE_EQ(step.StepFactor, 4);
    EXPECT_NEAR(step.ForwardDistance, 30, 1e-9);  // 30 · tan(atan(1) − 0)
    EXPECT_NEAR(step.LateralRatio, 0, 1e-12);

    SceneCamera c;
    // Six notch units at a step factor of 4 give 24 steps of 0.1 each to zoom and pan.
    ASSERT_TRUE(ApplyWheelStep(c, 6, v));  // one notch without Shift: 120 / 20
    EXPECT_NEAR(c.Zoom, -2 - 0.1 * 24, 1e-6);
    EXPECT_NEAR(c.PanY, -0.1 * 24 * 30 / 30, 1e-6);
    EXPECT_NEAR(c.PanX, 0, 1e-9);

    // A cursor point near the origin takes the smallest step.
    v.AtCursor = {0, 1, 1};
    // This cursor point lies √2 from the origin, well within 0.75 of the eye's distance.
    EXPECT_DOUBLE_EQ(ComputeWheelStep(v).StepFactor, 0.5);
    // A camera on the ground plane gives no forward distance: nothing changes.
    v.CameraPosition = {0, 0, 30};
    SceneCamera unchanged;
    EXPECT_FALSE(ApplyWheelStep(unchanged, 6, v));
    EXPECT_FLOAT_EQ(unchanged.Zoom, -2);
}

}  // namespace
}  // namespace kiv3d
