// The 3D view's deformed shape on a 20 × 20 × 50 building (20,000 joints, 50,000 members, one analysis
// element each), from a ".DEP" file written here: the frame sways along X (50 mm per storey at the top,
// growing with height) and every joint turns, alternately, so most elements bend in some pieces. Measures
// the scene's list contents gathered into the vertex store (the CPU's share of a rebuild) with the deformed
// shape shown and, for comparison, with it off, and the drawing factor alone. No X server needed.

#include "swaying_frame_results.h"
#include "view3d_test_model.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/views/view3d/scene_geometry.h"
#include "spaceframe/views/view3d/scene_lists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;

struct DeformedBuilding {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    AnalysisState a;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "kiv3d_deformed_scene_bench.DEP";

    DeformedBuilding()
    {
        ProgramState& s = *state;
        view3dtest::LoadLibrary(s);
        view3dtest::BuildGrid(s, 20, 20, 50, ProgramState::MemberBound);
        s.ResultsMode = 1;
        s.ShowDisplacements = 1;
        view3dbench::WriteSwayingFrameResults(s, a, file, 150.0);
    }
    ~DeformedBuilding()
    {
        a.Files.CloseAll();
        std::filesystem::remove(file);
    }
};

DeformedBuilding& Building()
{
    static DeformedBuilding building;
    return building;
}

void GatherScene(benchmark::State& state, int showDisplacements)
{
    DeformedBuilding& b = Building();
    b.state->ShowDisplacements = showDisplacements;
    View3DState view;
    view.SceneShiftX = -50;
    int vertices = 0;
    for (auto _ : state) {
        SceneGeometryBuilder builder;
        BuildSceneLists(*b.state, &b.a, view, builder);
        vertices = builder.Geometry.VertexCount();
        benchmark::DoNotOptimize(builder.Geometry.Vertices.data());
    }
    state.counters["elements"] = b.state->AnalysisElementCount;
    state.counters["stored vertices"] = vertices;
    state.counters["draw factor"] = DisplacementDrawScale(*b.state, b.a);
}

// The drawing factor alone: every joint's record read and every element's largest bend found.
void BM_DeformedShapeScale(benchmark::State& state)
{
    DeformedBuilding& b = Building();
    b.state->ShowDisplacements = 1;
    double factor = 0;
    for (auto _ : state) benchmark::DoNotOptimize(factor = DisplacementDrawScale(*b.state, b.a));
    state.counters["draw factor"] = factor;
}
BENCHMARK(BM_DeformedShapeScale)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeformedSceneGeometry(benchmark::State& state) { GatherScene(state, 1); }
BENCHMARK(BM_DeformedSceneGeometry)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndeformedResultsSceneGeometry(benchmark::State& state) { GatherScene(state, 0); }
BENCHMARK(BM_UndeformedResultsSceneGeometry)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
