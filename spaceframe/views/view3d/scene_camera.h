#pragma once
// The 3D scene's camera: zoom distance, pan and two rotations, the drag states that mouse buttons switch
// between, the wheel step, and the grid and camera sizes that follow the model's extents. Plain values;
// the GL side applies them to each frame.

#include <array>

namespace kiv3d {

struct ProgramState;
struct View3DState;

enum DragState : int { DragIdle = 0, DragRotate = 1, DragZoom = 2, DragPan = 3 };
enum InteractionModes : int { NavigateMode = 0, PickMode = 3 };

// Mouse button codes as the scene receives them.
inline constexpr int SceneLeftButton = 1, SceneRightButton = 2, SceneBothButtons = 3, SceneWheelButton = 4;

struct SceneCamera {
    int LastX = 0, LastY = 0;  // last cursor position (pixels, y downward)
    int ViewportWidth = 0, ViewportHeight = 0;
    int Drag = DragIdle;
    int InteractionMode = NavigateMode;
    float RotationY = 0, RotationX = 0;  // degrees
    float Zoom = -2;                     // translation along the view axis
    float PanX = 0, PanY = 0;
    float GridHalfSize = 40;
    float Spare1 = 0, GridLevel = 0, Spare2 = 0;
    float GridStep = 1;
    float PickSize = 0.05f;  // pixels
    // Values at the start of the current drag state.
    float BaseRotationY = 0, BaseRotationX = 0, BaseZoom = 0, BasePanX = 0, BasePanY = 0;
    int StartX = 0, StartY = 0;
};

// A new scene's camera: defaults, or the camera of the last scene when the keep flag (WindowLayout[1]) is
// above 1; leaves the keep flag at 2. The grid half size follows the model: half the larger of the greatest
// X and Y, rounded half to even, plus 2, when that exceeds 40.
SceneCamera NewSceneCamera(ProgramState& s, const View3DState& view);

// Distance of the camera from the scene's centre: the larger plan half-extent plus the height range, at
// least 20. The camera stands at (0, d, d) looking at the origin.
double CameraDistance(const ProgramState& s);

// Copies the camera into the record that the next scene object restores.
void StoreCamera(const SceneCamera& camera, View3DState& view);

// Navigation: a press or release switches the drag state; a move with a drag state changes the camera.
// Each returns true when the scene must be drawn again.
bool CameraPress(SceneCamera& camera, int button, float x, float y);
bool CameraRelease(SceneCamera& camera, int button, float x, float y);
bool CameraMove(SceneCamera& camera, int button, float x, float y);

// Picksize: values below 1 give 0.01.
void SetPickSize(SceneCamera& camera, int size);

struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

// What the wheel step needs of the last frame: the viewport, the host camera's position and near plane,
// the cursor, and five points unprojected onto the near plane (the cursor, the middle of the top and
// bottom edges, the middle of the left and right edges).
struct WheelView {
    double Width = 0, Height = 0;
    Vec3 CameraPosition;
    double Near = 0.1;
    double CursorX = 0, CursorY = 0;
    Vec3 AtCursor, AtTop, AtBottom, AtLeft, AtRight;
};

struct WheelStep {
    double StepFactor = 0;       // 4, 2, 1 or 0.5 by how far the cursor point lies
    double LateralRatio = 0;
    double ForwardDistance = 0;  // along the ground to where the cursor ray meets the target's plane
};

WheelStep ComputeWheelStep(const WheelView& v);

// One wheel step of `delta`: zooms towards the cursor. False (nothing changed) when the geometry gives no
// forward distance (a camera on the ground plane).
bool ApplyWheelStep(SceneCamera& camera, double delta, const WheelView& v);

}  // namespace kiv3d
