/*
 * Keeps the 3D view's camera. It restores the camera from the stored record, turns presses,
 * releases and moves into a rotate, zoom or pan drag, and turns a wheel step into changes of zoom
 * and pan. A drag keeps its start point and the camera values at that start, so each move sets
 * values from that base rather than adding to the last move. Pressing or releasing one button
 * while the other is held changes the drag kind and restarts the drag from the current point.
 */
#include "spaceframe/views/view3d/scene_camera.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

// Whole degrees of a rotate drag: rounded half to even, then the remainder of 360 with the sign of the
// dividend.
float WrapDegrees(double degrees)
{
    // Example: 540.4 rounds to 540 and wraps to 180. −370 gives −10.
    return static_cast<float>(std::fmod(std::nearbyint(degrees), 360.0));
}

void StartDrag(SceneCamera& c, int state, float x, float y)
{
    c.Drag = state;
    c.StartX = static_cast<int>(std::lround(x));
    c.StartY = static_cast<int>(std::lround(y));
    c.BaseRotationY = c.RotationY;
    c.BaseRotationX = c.RotationX;
    c.BaseZoom = c.Zoom;
    c.BasePanX = c.PanX;
    c.BasePanY = c.PanY;
}

double Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

}  // namespace

SceneCamera NewSceneCamera(ProgramState& s, const View3DState& view)
{
    SceneCamera c;
    c.GridLevel = view.SceneShiftY;
    // A value above 1 means a camera record is available to restore. Setting it to 2 makes later
    // calls restore the stored record.
    if (s.WindowLayout[1] > 1) {
        const auto& r = view.CameraRecord;
        c.Zoom = static_cast<float>(r[CameraZoom]);
        c.PanX = static_cast<float>(r[CameraPanX]);
        c.PanY = static_cast<float>(r[CameraPanY]);
        c.RotationY = static_cast<float>(r[CameraRotationY]);
        c.RotationX = static_cast<float>(r[CameraRotationX]);
        c.ViewportWidth = static_cast<int>(std::lround(r[CameraViewportWidth]));
        c.ViewportHeight = static_cast<int>(std::lround(r[CameraViewportHeight]));
        c.Spare1 = static_cast<float>(r[CameraSpare1]);
        c.GridLevel = static_cast<float>(r[CameraGridLevel]);
        c.Spare2 = static_cast<float>(r[CameraSpare2]);
    }
    s.WindowLayout[1] = 2;
    const double larger = std::max(s.LineEnds[1], s.LineEnds[3]);
    // Example: plan extents reaching 100 give 52, which is above 40, so the grid spans ±52.
    // Smaller models keep the default half size.
    const double g = std::nearbyint(larger / 2) + 2;
    if (g > 40) c.GridHalfSize = static_cast<float>(g);
    return c;
}

double CameraDistance(const ProgramState& s)
{
    const auto& e = s.LineEnds;
    // Half the larger plan span plus the full height span, at least 20. Example: X 0..30, Y 0..10
    // and Z 0..8 give 15 + 8 = 23.
    const double d = std::max(std::fabs(e[1] - e[0]) / 2, std::fabs(e[3] - e[2]) / 2) + (e[5] - e[4]);
    return std::max(d, 20.0);
}

void StoreCamera(const SceneCamera& c, View3DState& view)
{
    view.CameraRecord = {c.Zoom, c.PanX, c.PanY, c.RotationY, c.RotationX,
                         static_cast<double>(c.ViewportWidth), static_cast<double>(c.ViewportHeight),
                         c.Spare1, c.GridLevel, c.Spare2};
}

bool CameraPress(SceneCamera& c, int button, float x, float y)
{
    switch (button) {
    // Left pressed while panning becomes zoom, otherwise rotate. Right pressed while rotating
    // becomes zoom, otherwise pan.
    case SceneLeftButton: StartDrag(c, c.Drag == DragPan ? DragZoom : DragRotate, x, y); break;
    case SceneRightButton: StartDrag(c, c.Drag == DragRotate ? DragZoom : DragPan, x, y); break;
    case SceneBothButtons: StartDrag(c, DragZoom, x, y); break;
    default: return false;
    }
    return true;
}

bool CameraRelease(SceneCamera& c, int button, float x, float y)
{
    const int before = c.Drag;
    int after = before;
    switch (button) {
    // The drag of the button still held remains: releasing left from zoom or pan leaves pan, and
    // releasing right leaves rotate. Any other case ends the drag.
    case SceneLeftButton: after = (before == DragZoom || before == DragPan) ? DragPan : DragIdle; break;
    case SceneRightButton: after = (before == DragRotate || before == DragZoom) ? DragRotate : DragIdle; break;
    case SceneBothButtons: after = (before == DragRotate || before == DragPan) ? DragZoom : DragIdle; break;
    default: return false;
    }
    if (after == DragIdle) {
        c.Drag = DragIdle;
    } else {
        StartDrag(c, after, x, y);
    }
    return true;
}

bool CameraMove(SceneCamera& c, int button, float x, float y)
{
    // The last pointer position is kept even when no drag is running.
    c.LastX = static_cast<int>(std::lround(x));
    c.LastY = static_cast<int>(std::lround(y));
    if (button == 0 || c.Drag == DragIdle) return false;
    const double dx = c.LastX - c.StartX, dy = c.LastY - c.StartY;
    switch (c.Drag) {
    case DragRotate:
        // Half a degree per pixel: a 100-pixel drag to the right turns the view 50°.
        c.RotationY = WrapDegrees(dx * 0.5 + c.BaseRotationY);
        c.RotationX = WrapDegrees(dy * 0.5 + c.BaseRotationX);
        break;
    case DragZoom:
        // A zoom drag moves zoom and vertical pan together, by 0.1 per pixel.
        c.Zoom = static_cast<float>(dy * 0.1 + c.BaseZoom);
        c.PanY = static_cast<float>(dy * 0.1 + c.BasePanY);
        break;
    case DragPan:
        c.PanX = static_cast<float>(dx * 0.05 + c.BasePanX);
        c.PanY = static_cast<float>(c.BasePanY - dy * 0.05);
        c.Zoom = static_cast<float>(c.BaseZoom + dy * 0.05);
        break;
    default: return false;
    }
    return true;
}

void SetPickSize(SceneCamera& c, int size)
{
    // Sizes below 1 become 0.01 rather than 0.
    c.PickSize = size < 1 ? 0.01f : static_cast<float>(size);
}

WheelStep ComputeWheelStep(const WheelView& v)
{
    WheelStep step;
    const Vec3 origin;
    const double d = Distance(v.AtCursor, origin);
    const double c = Distance(v.CameraPosition, origin);
    // The farther the point under the cursor is from the origin, relative to the camera's
    // distance, the larger the step: 4 beyond 0.75 of that distance, then 2 and 1, else 0.5.
    step.StepFactor = 0.75 * c < d ? 4 : 0.5 * c < d ? 2 : 0.25 * c < d ? 1 : 0.5;
    const double nearHeight = Distance(v.AtTop, v.AtBottom);
    const double nearWidth = Distance(v.AtLeft, v.AtRight);
    // A zero near distance is replaced by 0.1 so that the division stays finite.
    const double n = v.Near != 0 ? v.Near : 0.1;
    // The cursor's offset from the centre is scaled to ±1, then by half the near-plane height, and
    // divided by the near distance to give its angle from the view axis.
    const double ay = std::atan(((v.CursorY - v.Height / 2) / (v.Height / 2)) * (nearHeight / 2) / n);
    const double ax = std::atan(((v.CursorX - v.Width / 2) / (v.Width / 2)) * (nearWidth / 2) / n);
    const double cy = v.CameraPosition.Y, cz = v.CameraPosition.Z;
    // A camera at height 0 gives no forward distance, and ApplyWheelStep then leaves the camera
    // alone.
    if (cy == 0) return step;
    // The camera height times the tangent of the camera angle atan(cz/cy) less the cursor's
    // vertical angle.
    step.ForwardDistance = cy * std::tan(std::atan(cz / cy) - ay);
    if (step.ForwardDistance != 0) {
        step.LateralRatio = std::tan(ax) * std::sqrt(step.ForwardDistance * step.ForwardDistance + cy * cy) /
                            step.ForwardDistance;
    }
    return step;
}

bool ApplyWheelStep(SceneCamera& camera, double delta, const WheelView& v)
{
    const WheelStep step = ComputeWheelStep(v);
    // A zero or non-finite forward distance leaves the camera unchanged.
    if (step.ForwardDistance == 0 || !std::isfinite(step.ForwardDistance)) return false;
    const double c = step.StepFactor * delta;
    camera.Zoom = static_cast<float>(camera.Zoom - 0.1 * c);
    // PanY changes by the zoom change times camera height over forward distance, and PanX by the
    // zoom change times the lateral ratio.
    camera.PanY = static_cast<float>(camera.PanY - 0.1 * c * v.CameraPosition.Y / step.ForwardDistance);
    camera.PanX = static_cast<float>(camera.PanX + 0.1 * c * step.LateralRatio);
    return true;
}

}  // namespace kiv3d
