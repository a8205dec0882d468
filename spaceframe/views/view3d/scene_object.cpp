/*
 * Turns the model into GL display lists, draws them with the scene camera, and answers mouse
 * events by moving the camera or picking. InitGL must run first: it hands BuildSceneLists a
 * geometry builder, wraps the result in GlSceneLists and sizes the selection flags to the list
 * count. Each Draw applies the camera and keeps that frame's matrices and viewport; wheel steps
 * and picks reuse them instead of recomputing the view. A pick replays lists in GL selection mode,
 * then publishes the hit member through View3DState and ProgramState and updates the highlight
 * flags.
 */
#include "spaceframe/views/view3d/scene_object.h"

#include "platform/qt/gl_host.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/gl_scene.h"
#include "spaceframe/views/view3d/scene_lists.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {
// Size in GLuint words; with one name on the stack each GL hit record takes four words (count,
// minimum depth, maximum depth, name), so 1024 words hold 256 hits.
constexpr int SelectBufferWords = 1024;
}

// The camera comes from NewSceneCamera, which receives the view state; the coarse-drawing
// threshold starts at CoarseWhileTurningVertices.
SceneObject::SceneObject(ProgramState& s, AnalysisState* analysis, View3DState& view, platform::GlHost& host)
    : s_(s), analysis_(analysis), view_(view), host_(host), camera_(NewSceneCamera(s, view)),
      coarseFrom_(CoarseWhileTurningVertices)
{
}

// Zero until InitGL has built the lists.
int SceneObject::StoredVertexCount() const { return lists_ ? lists_->Geometry().VertexCount() : 0; }

SceneObject::~SceneObject()
{
    // Display lists and buffers belong to the host's context, so they are released only when that
    // context can be made current.
    if (lists_ && host_.MakeCurrent()) lists_->Release();
}

bool SceneObject::ListCompiled(int n) const
{
    return lists_ && n >= 1 && n <= lists_->Count() && lists_->Compiled(n);
}

void SceneObject::CheckGLError()
{
    host_.LastErrorText();  // read and nothing more
}

void SceneObject::InitGL()
{
    const SceneColour& back = view_.BackgroundColour;
    glClearColor(back.R, back.G, back.B, 0);
    host_.Light1.Ambient = {0.1f, 0.1f, 0.1f, 1};
    host_.Light1.Diffuse = {1, 1, 1, 1};
    host_.Light1.Position = {90, 90, 150};
    host_.SetLightOn(true);
    // Light 1 is set up and switched on in the host, but GL lighting stays off here; Draw passes
    // DrawSceneLists a callback that switches the host light.
    glDisable(GL_LIGHTING);
    const double d = CameraDistance(s_);
    host_.Camera.Far = 10000;
    host_.Camera.Near = 0.1;
    host_.Camera.FieldOfView = 40;
    // The eye sits above and in front of the origin, looking down at 45°: for d = 50 it is at (0,
    // 50, 50), about 70.7 from the target.
    host_.Camera.Position = {0, static_cast<float>(d), static_cast<float>(d)};
    host_.Camera.Target = {0, 0, 0};
    CheckGLError();
    // A second InitGL frees the previous lists before building new ones.
    if (lists_) lists_->Release();
    SceneGeometryBuilder builder;
    listCount_ = BuildSceneLists(s_, analysis_, view_, builder);
    // One bounding box per list, the set PickCandidates tests when narrowing picks.
    builder.Geometry.Bounds.resize(static_cast<std::size_t>(listCount_));
    lists_ = std::make_unique<GlSceneLists>(std::move(builder.Geometry));
    selected_.assign(static_cast<std::size_t>(listCount_), 0);
    CheckGLError();
}

void SceneObject::ApplyCameraView()
{
    // Zoom and pan translate before the turn about x and then y. The matrices read afterwards are
    // the whole frame transform.
    glTranslatef(0, 0, camera_.Zoom);
    glTranslatef(camera_.PanX, camera_.PanY, 0);
    glRotatef(camera_.RotationX, 1, 0, 0);
    glRotatef(camera_.RotationY, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, frameModelview_.data());
    glGetDoublev(GL_PROJECTION_MATRIX, frameProjection_.data());
    glGetIntegerv(GL_VIEWPORT, frameViewport_.data());
    haveFrame_ = true;
}

void SceneObject::Draw()
{
    ApplyCameraView();
    // While a drag moves a large scene, its members are drawn as their axes: the frame follows the pointer.
    const bool dragging = camera_.InteractionMode == NavigateMode && camera_.Drag != DragIdle;
    // Coarse only when every condition holds; coarseFrom_ = 0 keeps every frame whole, and with a
    // threshold of 5000 a 4999-vertex scene stays whole while dragged.
    lastFrameCoarse_ = lists_ && dragging && coarseFrom_ > 0 && lists_->Geometry().VertexCount() >= coarseFrom_;
    if (lastFrameCoarse_) {
        lists_->DrawCoarse();
    } else if (lists_) {
        // The lambda captures nothing, so it converts to a plain function pointer; the host
        // reaches it as the untyped owner.
        DrawSceneLists(*lists_, selected_, alphaCulling_, mergedDrawing_,
                       [](void* owner, bool on) { static_cast<platform::GlHost*>(owner)->SetLightOn(on); }, &host_);
    }
    // The grid is drawn whether the frame is coarse or whole.
    DrawGroundGrid(camera_.GridHalfSize, camera_.GridLevel, view_.GridColour, antiAlias_);
    if (camera_.InteractionMode == NavigateMode && camera_.Drag != DragIdle) {
        const auto pointer = camera_.Drag == DragRotate ? platform::MousePointer::Custom
                             : camera_.Drag == DragZoom ? platform::MousePointer::SizeNS
                                                        : platform::MousePointer::Size;
        host_.setMousePointer(pointer);
    }
    CheckGLError();
    // The camera is written back into View3DState, from which the next scene object starts.
    StoreCamera(camera_, view_);
}

bool SceneObject::Reshape(int width, int height)
{
    // The stored size sets the pick projection's aspect ratio; while it is 0 the GL viewport is
    // used.
    camera_.ViewportWidth = width;
    camera_.ViewportHeight = height;
    return true;
}

void SceneObject::MouseDown(int button, int, float x, float y)
{
    if (camera_.InteractionMode == PickMode) {
        if (button == SceneLeftButton) {
            // The pick square is centred where the button went down.
            camera_.LastX = static_cast<int>(std::lround(x));
            camera_.LastY = static_cast<int>(std::lround(y));
            // The committing pick runs here, on the scene as the next frame shows it, so that its result is
            // there when this returns; that frame then shows the new highlight.
            if (host_.SetUpFrameBetweenPaints()) {
                ApplyCameraView();
                PickSceneSelect(0, 1);
            }
            host_.Redraw();
        }
        return;
    }
    if (CameraPress(camera_, button, x, y)) host_.Redraw();
}

void SceneObject::MouseUp(int button, int, float x, float y)
{
    if (camera_.InteractionMode == PickMode) return;
    if (CameraRelease(camera_, button, x, y)) host_.Redraw();
}

void SceneObject::MouseMove(int button, int, float x, float y)
{
    if (button == SceneWheelButton) {
        // Acts only on a pending delta, after at least one frame has stored its matrices; the
        // delta is cleared so one step is not applied twice.
        if (std::fabs(view_.WheelDelta) > 0 && haveFrame_ && host_.MakeCurrent()) {
            WheelView v;
            v.Width = frameViewport_[2];
            v.Height = frameViewport_[3];
            v.CameraPosition = {host_.Camera.Position[0], host_.Camera.Position[1], host_.Camera.Position[2]};
            // A near plane of 0 would put every unprojected point at the eye.
            v.Near = host_.Camera.Near != 0 ? host_.Camera.Near : 0.1;
            v.CursorX = view_.CursorX;
            v.CursorY = view_.CursorY;
            auto unproject = [&](double wx, double wy) {
                Vec3 p;
                gluUnProject(wx, wy, 0, frameModelview_.data(), frameProjection_.data(), frameViewport_.data(), &p.X,
                             &p.Y, &p.Z);
                return p;
            };
            // GL window y runs from the bottom: with height 600, cursor y 100 becomes 500. Depth 0
            // gives points on the near plane.
            v.AtCursor = unproject(view_.CursorX, v.Height - view_.CursorY);
            v.AtTop = unproject(v.Width / 2, 0);
            v.AtBottom = unproject(v.Width / 2, v.Height);
            v.AtLeft = unproject(0, v.Height / 2);
            v.AtRight = unproject(v.Width, v.Height / 2);
            ApplyWheelStep(camera_, view_.WheelDelta, v);
            view_.WheelDelta = 0;
            host_.Redraw();
        }
        return;
    }
    if (camera_.InteractionMode == PickMode) {
        camera_.LastX = static_cast<int>(std::lround(x));
        camera_.LastY = static_cast<int>(std::lround(y));
        // Hover pick (commit 0) only while no button is held.
        if (button == 0 && host_.MakeCurrent()) PickSceneSelect(0, 0);
        return;
    }
    if (CameraMove(camera_, button, x, y)) host_.Redraw();
}

void SceneObject::DoPickFrustum()
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double w = camera_.ViewportWidth > 0 ? camera_.ViewportWidth : vp[2];
    const double h = camera_.ViewportHeight > 0 ? camera_.ViewportHeight : vp[3];
    // The pick matrix has to go on before the perspective, restricting it to a PickSize square
    // around the cursor, with y flipped as in the wheel step.
    gluPickMatrix(camera_.LastX, vp[3] - camera_.LastY, camera_.PickSize, camera_.PickSize, vp);
    gluPerspective(40, w / h, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
}

void SceneObject::UndoPickFrustum()
{
    // Pops the projection that DoPickFrustum pushed; the two must stay paired.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void SceneObject::PickSceneSelect(int firstFlag, int commit)
{
    std::vector<GLuint> buffer(SelectBufferWords, 0);
    // The pick sees the scene exactly as the last frame drew it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Before any frame has been drawn, the modelview is used as it stands.
    if (haveFrame_) glLoadMatrixd(frameModelview_.data());
    // The lists worth replaying: those whose box reaches the cursor under the pick's own projection.
    std::vector<int> candidates;
    bool narrowed = false;
    if (!lists_) {
        // narrowed with no candidates replays nothing and finds no hit.
        narrowed = true;  // no lists yet: nothing to replay
    } else if (narrowPicks_) {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        const double w = camera_.ViewportWidth > 0 ? camera_.ViewportWidth : vp[2];
        const double h = camera_.ViewportHeight > 0 ? camera_.ViewportHeight : vp[3];
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The same perspective as DoPickFrustum without the pick matrix, so the boxes are tested
        // against the cursor square in window space.
        gluPerspective(40, w / h, 1, 1000);
        Matrix4 projection{}, modelview{};
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
        candidates = PickCandidates(lists_->Geometry().Bounds, modelview, projection, {vp[0], vp[1], vp[2], vp[3]},
                                    camera_.LastX, vp[3] - camera_.LastY, camera_.PickSize);
        narrowed = true;
        // Compiled before selection mode starts: a list is made the first time a pick needs it.
        for (int i : candidates) lists_->EnsureCompiled(i);
    } else {
        lists_->EnsureAllCompiled();
    }
    glSelectBuffer(SelectBufferWords, buffer.data());
    // GL requires the select buffer to be set before entering selection mode.
    glRenderMode(GL_SELECT);
    glInitNames();
    // A name slot must exist for glLoadName to replace; each list's number becomes its hit name.
    glPushName(0);
    CheckGLError();
    DoPickFrustum();
    CheckGLError();
    // A nonzero firstFlag lets back faces be hit too; culling is switched on again after the
    // replay.
    if (firstFlag != 0) glDisable(GL_CULL_FACE);
    if (narrowed) {
        for (int i : candidates) {
            glLoadName(static_cast<GLuint>(i));
            glCallList(static_cast<GLuint>(i));
        }
        lastPickReplays_ = static_cast<int>(candidates.size());
    } else {
        for (int i = 1; i <= listCount_; ++i) {
            glLoadName(static_cast<GLuint>(i));
            glCallList(static_cast<GLuint>(i));
        }
        lastPickReplays_ = listCount_;
    }
    if (firstFlag != 0) glEnable(GL_CULL_FACE);
    CheckGLError();
    UndoPickFrustum();
    // Leaving selection mode returns the hit count, which is negative when the buffer overflowed.
    const int hits = glRenderMode(GL_RENDER);
    glPopMatrix();
    const PickOutcome outcome = ParsePickHits(hits, buffer, view_.ListMemberMap);
    // A name is shown only for a single hit; none or several clear it.
    view_.PickedName = outcome.Hits == 1 ? PickedMemberName(s_, outcome.Index) : std::string();
    if (commit == 1) {
        view_.HoverKind = outcome.Hits == 1 ? 1 : 0;
        view_.PickedRecord = outcome.Hits == 1 ? outcome.Index : 0;
        if (outcome.Hits == 1) s_.ActiveToolButton = 16;
        // On a miss DataPageKind takes the current tool button: with button 5 it becomes 5, while
        // PickedRecord and HoverKind drop to 0.
        s_.DataPageKind = outcome.Hits == 1 ? 16 : s_.ActiveToolButton;
    }
    // The highlight is cleared on every pick; list n maps to flag n − 1, and only an in-range
    // single hit sets one.
    std::fill(selected_.begin(), selected_.end(), 0);
    if (outcome.Hits == 1 && outcome.ListNumber >= 1 && outcome.ListNumber <= listCount_)
        selected_[static_cast<std::size_t>(outcome.ListNumber) - 1] = 1;
}

}  // namespace kiv3d
