#pragma once
// One 3D scene: the camera, the display lists built from the model as it stood when the scene was made,
// the selection highlight and the picking. The 3D window makes a new one whenever the model or the view
// state changes and asks its GL host to re-initialise; the camera passes on through View3DState.

#include "spaceframe/views/view3d/scene_camera.h"
#include "spaceframe/views/view3d/scene_picking.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class GlHost;
}

namespace kiv3d {

struct ProgramState;
struct AnalysisState;
class GlSceneLists;

class SceneObject {
public:
    SceneObject(ProgramState& s, AnalysisState* analysis, View3DState& view, platform::GlHost& host);
    // Frees the scene's vertex buffer and display lists in the host's context.
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // GL set-up and list building (the host's InitGL event).
    void InitGL();
    // One frame (the host's Draw event).
    void Draw();
    bool Reshape(int width, int height);
    // Mouse events with the scene's button codes (1 left, 2 right, 3 both, 4 the wheel step).
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // One pick at the last cursor position: commit 1 publishes the result, 0 only highlights and names.
    void PickSceneSelect(int firstFlag, int commit);

    void SetInteractionMode(int mode) { camera_.InteractionMode = mode; }
    void SetPickSize(int size) { kiv3d::SetPickSize(camera_, size); }

    const SceneCamera& Camera() const { return camera_; }
    int ListCount() const { return listCount_; }
    const std::vector<unsigned char>& SelectedFlags() const { return selected_; }
    // Lists replayed by the last pick (all of them when the narrowing could not be used).
    int LastPickReplayCount() const { return lastPickReplays_; }
    // Narrowing of pick candidates on the CPU (on by default; off replays every list, for comparison).
    void SetPickNarrowing(bool on) { narrowPicks_ = on; }
    // Drawing the lists that are not selected merged from one vertex buffer (on by default; off replays
    // each list's display list, for comparison).
    void SetMergedDrawing(bool on) { mergedDrawing_ = on; }
    // Display list n exists in the context (lists are compiled when a pick or the highlight first needs them).
    bool ListCompiled(int n) const;
    // A scene of at least this many stored vertices is drawn coarse (members as their axis lines) while a
    // drag turns, pans or zooms it, and whole again when the drag ends (CoarseWhileTurningVertices unless
    // set; 0 keeps every frame whole).
    void SetCoarseWhileTurningFrom(int vertices) { coarseFrom_ = vertices; }
    // Whether the last frame was drawn coarse.
    bool LastFrameCoarse() const { return lastFrameCoarse_; }
    int StoredVertexCount() const;

private:
    // The scene's own turn, pan and zoom on top of the host's view; keeps the matrices for picks and wheel
    // steps between frames.
    void ApplyCameraView();
    void DoPickFrustum();
    void UndoPickFrustum();
    void CheckGLError();

    ProgramState& s_;
    AnalysisState* analysis_;
    View3DState& view_;
    platform::GlHost& host_;
    SceneCamera camera_;
    int listCount_ = 0;
    bool alphaCulling_ = true;
    bool antiAlias_ = false;
    std::vector<unsigned char> selected_;  // one flag per list, sized from the list count
    std::unique_ptr<GlSceneLists> lists_;
    Matrix4 frameModelview_{};
    Matrix4 frameProjection_{};
    std::array<int, 4> frameViewport_{};
    bool haveFrame_ = false;
    bool narrowPicks_ = true;
    bool mergedDrawing_ = true;
    int lastPickReplays_ = 0;
    int coarseFrom_;
    bool lastFrameCoarse_ = false;
};

}  // namespace kiv3d
