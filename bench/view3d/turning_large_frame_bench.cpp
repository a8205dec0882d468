// Turning the 3D view of a large model: the structure library's frame grid of 20 × 20 spans and 24 storeys
// (11,025 joints, 30,744 IPE300 members), in a 600 × 860 pane as the main window gives the 3D view, drawn
// undeformed and deformed (a sway growing with height, every joint turning, so most elements bend in
// pieces). Each case is one frame drawn while a drag turns the view, finished on the GPU side: the whole
// picture (what every step of a drag drew before), and the coarse one a drag of such a model now draws
// (members as their axis lines); the whole picture is drawn again when the drag ends. Needs an X server:
// run it under xvfb-run.

#include "swaying_frame_results.h"
#include "view3d_test_model.h"

#include "platform/qt/application.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view3d/view3d_window.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;

struct LargeFrame {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    AnalysisState a;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "kiv3d_turning_large_frame_bench.DEP";
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<View3DWindow> pane;

    LargeFrame()
    {
        platform::ensureApplication();
        ProgramState& s = *state;
        view3dtest::LoadLibrary(s);
        FrameGridParameters p;
        p.CountX = 20;
        p.CountY = 20;
        p.StoreyCount = 24;
        if (!GenerateFrameGrid(s, p).Generated) std::abort();
        view3dbench::WriteSwayingFrameResults(s, a, file, 72.0);
        s.ViewFlags = {0, 0, 1};
        s.WindowLayout[1] = 1;
        form = std::make_unique<platform::Form>();
        form->setGeometry(20, 20, 600, 860);
        pane = MakeView3DPane(s, &a, *form, {});
        pane->PaneWindow().setGeometry(0, 0, 600, 860);
        form->show();
        pane->Show();
        while (!pane->Host().ContextReady()) platform::doEvents();
    }
    ~LargeFrame()
    {
        a.Files.CloseAll();
        std::filesystem::remove(file);
    }
    // The scene of the undeformed model (data mode) or of its deformed shape (results mode).
    void Show(bool deformed)
    {
        state->ResultsMode = deformed ? 1 : 0;
        state->ShowDisplacements = deformed ? 1 : 0;
        pane->RebuildScene();
        pane->Host().DrawFrameNow();
        Finish();
    }
    void Finish()
    {
        pane->Host().MakeCurrent();
        glFinish();
    }
};

LargeFrame& Frame()
{
    static LargeFrame frame;
    return frame;
}

// One frame drawn while the left button turns the view (the drag under way), each a step further.
void TurningFrame(benchmark::State& state, bool deformed, bool coarse)
{
    LargeFrame& f = Frame();
    f.Show(deformed);
    SceneObject& scene = *f.pane->Scene();
    scene.SetCoarseWhileTurningFrom(coarse ? 1 : 0);
    f.pane->HostMouseDown(platform::MouseButton::Left, 0, 300, 400);
    int step = 0;
    bool allCoarse = true;
    for (auto _ : state) {
        f.pane->HostMouseMove(platform::MouseButton::Left, 0, 300.0f + 3.0f * static_cast<float>(++step % 50), 400);
        f.pane->Host().DrawFrameNow();
        f.Finish();
        allCoarse = allCoarse && scene.LastFrameCoarse() == coarse;
    }
    f.pane->HostMouseUp(platform::MouseButton::Left, 0, 300, 400);
    if (!allCoarse) state.SkipWithError("a frame was not drawn as asked");
    state.counters["members"] = f.state->MemberCount;
    state.counters["stored vertices"] = scene.StoredVertexCount();
}

void BM_TurnUndeformedWhole(benchmark::State& state) { TurningFrame(state, false, false); }
void BM_TurnUndeformedCoarse(benchmark::State& state) { TurningFrame(state, false, true); }
void BM_TurnDeformedWhole(benchmark::State& state) { TurningFrame(state, true, false); }
void BM_TurnDeformedCoarse(benchmark::State& state) { TurningFrame(state, true, true); }
BENCHMARK(BM_TurnUndeformedWhole)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TurnUndeformedCoarse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TurnDeformedWhole)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TurnDeformedCoarse)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
