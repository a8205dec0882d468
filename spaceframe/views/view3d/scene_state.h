#pragma once
// The 3D view's state that outlives one scene object: the camera handed from scene to scene, the shift
// that centres the model, the palette, the list-to-member map of the last build, the wheel and cursor
// values of the window and the pick tool's result. The 3D window owns one; the model extents themselves
// live in ProgramState::LineEnds.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv3d {

// The ListMemberMap entry of every list that is not a member or element list (supports, loads, marks).
// Member and element numbers start at 1, so no member can carry it.
inline constexpr std::int32_t NotAMemberList = -1;

// Indexes of the camera values carried from one scene object to the next.
enum CameraValue : int {
    CameraZoom = 0,
    CameraPanX,
    CameraPanY,
    CameraRotationY,
    CameraRotationX,
    CameraViewportWidth,
    CameraViewportHeight,
    CameraSpare1,
    CameraGridLevel,
    CameraSpare2,
};

struct SceneColour {
    float R = 0, G = 0, B = 0;
};

struct View3DState {
    std::array<double, 10> CameraRecord{};
    // Translation at the start of every list, in scene axes (x = model X, y = model Z, z = model Y).
    float SceneShiftX = 0, SceneShiftY = 0, SceneShiftZ = 0;
    SceneColour GridColour{0.1f, 0.05f, 0.1f};       // palette entry 0
    SceneColour BackgroundColour{0.3f, 0.6f, 0.7f};  // palette entry 10
    // Member number (data mode) or analysis element number (results mode) of each list 1..count; index 0
    // unused; NotAMemberList for the other lists.
    std::vector<std::int32_t> ListMemberMap;
    double WheelDelta = 0;
    float CursorX = 0, CursorY = 0;  // last cursor position over the drawing (pixels)
    std::int32_t PickTool = 0;       // 0 none, 1 section, 2 member
    std::int32_t HoverKind = 0;      // 1 after a committing pick found a member
    std::int32_t PickedRecord = 0;   // member or element number of the last committing pick, else 0
    std::string PickedName;          // name of the member under the cursor while a pick tool is on
};

// Fills the palette (the window does this when it loads).
void InitSceneColours(View3DState& view);

}  // namespace kiv3d
