// The 3D view on a 20 × 20 × 50 building: 20,000 joints (400 fixed supports) and 50,000 members (HEA200
// columns, IPE300 beams), drawn in a 640 × 480 view. Measures the rebuild of the scene (every list's contents
// gathered into the vertex store and uploaded; one frame included), one redraw from the lists (finished on
// the GPU side), plain and with a member highlighted, and one hover pick, with the candidate lists narrowed
// on the CPU and, for comparison, with every list replayed (which compiles every list's display list the
// first time). Each redraw is drawn into the view's buffer before it returns.

#include "view3d_test_model.h"

#include "platform/qt/application.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/views/view3d/scene_camera.h"
#include "spaceframe/views/view3d/scene_geometry.h"
#include "spaceframe/views/view3d/scene_lists.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view3d/view3d_window.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kiv3d;

struct BigScene {
    ProgramState s;
    AnalysisState a;
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<View3DWindow> pane;

    BigScene()
    {
        platform::ensureApplication();
        view3dtest::LoadLibrary(s);
        view3dtest::BuildGrid(s, 20, 20, 50, ProgramState::MemberBound);
        s.LoadCaseCount = 1;
        s.CurrentLoadCase = 1;
        s.ViewFlags = {0, 0, 1};
        s.WindowLayout[1] = 1;
        form = std::make_unique<platform::Form>();
        form->setGeometry(20, 20, 640, 506);
        pane = MakeView3DPane(s, &a, *form, {});
        pane->PaneWindow().setGeometry(0, 0, 640, 506);
        form->show();
        pane->Show();
        while (!pane->Host().ContextReady()) platform::doEvents();
        pane->RebuildScene();
        // The first paint of the shown window builds the scene; from then on a redraw draws at once.
        while (pane->Scene()->ListCount() == 0) platform::doEvents();
    }
    void Finish()
    {
        pane->Host().MakeCurrent();
        glFinish();
    }
};

BigScene& Scene()
{
    static BigScene scene;
    return scene;
}

void BM_SceneRebuild(benchmark::State& state)
{
    BigScene& b = Scene();
    for (auto _ : state) {
        b.pane->RebuildScene();
        b.pane->Host().DrawFrameNow();
        b.Finish();
    }
    state.counters["joints"] = b.s.JointCount;
    state.counters["members"] = b.s.MemberCount;
    state.counters["lists"] = b.pane->Scene()->ListCount();
}
BENCHMARK(BM_SceneRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list contents alone, without storing them.
class CountingSink : public SceneListSink {
public:
    long Vertices = 0;
    void BeginList(int, std::int32_t) override {}
    void BeginBatch(BatchKind, float) override {}
    void Vertex(float, float, float, const SceneColour&) override { ++Vertices; }
    void EndBatch() override {}
    void EndList() override {}
};

void BM_ListContents(benchmark::State& state)
{
    BigScene& b = Scene();
    View3DState view;
    view.SceneShiftX = -50;
    CountingSink sink;
    for (auto _ : state) {
        sink.Vertices = 0;
        benchmark::DoNotOptimize(BuildSceneLists(b.s, &b.a, view, sink));
    }
    state.counters["vertices"] = static_cast<double>(sink.Vertices);
}
BENCHMARK(BM_ListContents)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list contents gathered into the scene's vertex store, member faces packed into strips: the CPU's
// whole share of the rebuild.
void BM_SceneGeometry(benchmark::State& state)
{
    BigScene& b = Scene();
    View3DState view;
    view.SceneShiftX = -50;
    int vertices = 0;
    for (auto _ : state) {
        SceneGeometryBuilder builder;
        BuildSceneLists(b.s, &b.a, view, builder);
        vertices = builder.Geometry.VertexCount();
        benchmark::DoNotOptimize(builder.Geometry.Vertices.data());
    }
    state.counters["stored vertices"] = vertices;
}
BENCHMARK(BM_SceneGeometry)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RedrawFromLists(benchmark::State& state)
{
    BigScene& b = Scene();
    for (auto _ : state) {
        b.pane->Host().DrawFrameNow();
        b.Finish();
    }
}
BENCHMARK(BM_RedrawFromLists)->Unit(benchmark::kMillisecond)->Iterations(10);

// A redraw while a hover pick highlights a member: the merged draw leaves it out, its own list draws it lit.
void BM_RedrawWithAHighlightedMember(benchmark::State& state)
{
    BigScene& b = Scene();
    b.pane->Host().DrawFrameNow();
    SceneObject& scene = *b.pane->Scene();
    scene.SetInteractionMode(PickMode);
    b.pane->HostMouseMove(0, 0, 320, 240);
    int highlighted = 0;
    for (unsigned char f : scene.SelectedFlags()) highlighted += f;
    for (auto _ : state) {
        b.pane->Host().DrawFrameNow();
        b.Finish();
    }
    state.counters["highlighted"] = highlighted;
    scene.SetInteractionMode(NavigateMode);
}
BENCHMARK(BM_RedrawWithAHighlightedMember)->Unit(benchmark::kMillisecond)->Iterations(10);

void HoverPick(benchmark::State& state, bool narrow)
{
    BigScene& b = Scene();
    b.pane->Host().DrawFrameNow();
    SceneObject& scene = *b.pane->Scene();
    scene.SetInteractionMode(PickMode);
    scene.SetPickNarrowing(narrow);
    int k = 0, named = 0;
    for (auto _ : state) {
        const float x = 200 + 13.0f * (k % 17), y = 150 + 11.0f * (k % 13);
        b.pane->HostMouseMove(0, 0, x, y);
        named += b.pane->ViewState().PickedName.empty() ? 0 : 1;
        ++k;
    }
    state.counters["replayed"] = scene.LastPickReplayCount();
    state.counters["named"] = named;
    scene.SetInteractionMode(NavigateMode);
    scene.SetPickNarrowing(true);
}
void BM_HoverPickNarrowed(benchmark::State& state) { HoverPick(state, true); }
void BM_HoverPickEveryList(benchmark::State& state) { HoverPick(state, false); }
BENCHMARK(BM_HoverPickNarrowed)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HoverPickEveryList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
