// Redraws, hover and drag steps on a frame at Kiv1's table limits: 40 column lines of 50 levels
// (2000 joints) with 1960 column members and 40 roof members (2000 members), 30x60 sections, a beam
// load and joint loads in loading 1, analysed once. The canvas is 1000 × 700 pixels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/drawing/plane_drawing.h"
#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "platform/qt/application.h"

namespace {

using namespace kiv1;

class BenchHost final : public PlaneCanvasHost {
public:
    BenchHost() : canvas_(1005, 705) {}
    PlaneCanvas& canvas() override { return canvas_; }
    PlaneCanvas* overviewCanvas() override { return nullptr; }
    void setOverviewVisible(bool) override {}
    PixelRect canvasPlacement() const override { return {50, 80, 1055, 785}; }
    void clipCursor(const PixelRect&) override {}
    void setAnalysisEnabled(bool) override {}
    void setPrompt(const std::string&) override {}
    void showRubberBands(const std::vector<RubberBand>& lines) override { shown = lines.size(); }
    void showMessage(const std::string&) override {}
    std::size_t shown = 0;

private:
    SurfacePlaneCanvas canvas_;
};

struct LimitFrame {
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();
    BenchHost host;

    LimitFrame()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureApplication();
        PlaneNewModel(*s);
        s->CanvasWidth = 1000;
        s->CanvasHeight = 700;
        const int lines = 40, levels = 50;
        for (int c = 0; c < lines; ++c)
            for (int f = 0; f < levels; ++f) {
                PlaneJointRecord& j = s->PlaneJointTable[++s->JointCount];
                j.X = static_cast<float>(6 * c);
                j.Y = static_cast<float>(3.2 * f);
                j.Support = static_cast<std::int16_t>(f == 0 ? 1 : 0);
                j.SupportChanged = 1;
            }
        auto joint = [&](int c, int f) { return c * levels + f + 1; };
        auto member = [&](int i, int j) {
            PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
            m.Name = FitName("M" + std::to_string(s->MemberCount));
            m.Section = FitName("30x60");
            m.JointI = static_cast<std::int16_t>(i);
            m.JointJ = static_cast<std::int16_t>(j);
            m.Area = 1800;
            m.Ix = 540000;
            m.NodeSpacing = 2;
            return s->MemberCount;
        };
        for (int c = 0; c < lines; ++c)
            for (int f = 0; f + 1 < levels; ++f) member(joint(c, f), joint(c, f + 1));
        PlaneLoadTypeRecord& load = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
        load.Q = 2;
        load.P[1] = 3;
        load.A[1] = 2;
        for (int c = 0; c + 1 < lines; ++c) {
            const int m = member(joint(c, levels - 1), joint(c + 1, levels - 1));
            s->PlaneMemberTable[m].LoadType[1] = 1;
        }
        member(joint(0, levels - 2), joint(1, levels - 1));  // one brace makes 2000 members
        for (int f = 1; f < levels; ++f) s->PlaneJointLoadTable[joint(0, f)].Px[1] = 1;
        const PlaneOutcome outcome = PlaneRunAnalysis(*s);
        if (!outcome.ok) std::abort();
        s->CurrentLoadCase = 1;
        s->SnapOn = 1;
        FitView(*s);
    }
};

LimitFrame& Frame()
{
    static LimitFrame frame;
    return frame;
}

void BM_ModelViewRedraw(benchmark::State& state)
{
    LimitFrame& f = Frame();
    f.s->ResultsMode = 0;
    for (auto _ : state) DrawModelView(*f.s, f.host);
    state.counters["joints"] = f.s->JointCount;
    state.counters["members"] = f.s->MemberCount;
}
BENCHMARK(BM_ModelViewRedraw)->Unit(benchmark::kMillisecond);

void BM_ResultsViewRedraw(benchmark::State& state)
{
    LimitFrame& f = Frame();
    f.s->ResultsMode = 1;
    f.s->ShowMoments = 0;
    f.s->ShowDisplacements = static_cast<int>(state.range(0));
    FitView(*f.s);
    for (auto _ : state) DrawResultsView(*f.s, f.host);
    state.counters["elements"] = f.s->AnalysisElementCount;
}
BENCHMARK(BM_ResultsViewRedraw)->Arg(0)->Arg(1)->ArgName("deformed")->Unit(benchmark::kMillisecond);

void BM_MomentDiagramRedraw(benchmark::State& state)
{
    LimitFrame& f = Frame();
    f.s->ResultsMode = 1;
    for (auto _ : state) DrawMomentDiagram(*f.s, f.host);
    FitView(*f.s);
}
BENCHMARK(BM_MomentDiagramRedraw)->Unit(benchmark::kMillisecond);

// A hover step over empty canvas: every joint and every member is tested.
void BM_HoverStep(benchmark::State& state)
{
    LimitFrame& f = Frame();
    FitView(*f.s);
    const PixelPosition p = CanvasToModel(*f.s, 997, 3);
    for (auto _ : state) {
        ShowJointLabel(*f.s, p.x, p.y);
        benchmark::DoNotOptimize(f.s->HoverKind);
    }
}
BENCHMARK(BM_HoverStep)->Unit(benchmark::kMicrosecond);

// A drag step while moving a joint: the rubber bands to the cursor and the hover test under it.
void BM_DragStep(benchmark::State& state)
{
    LimitFrame& f = Frame();
    FitView(*f.s);
    int x = 100;
    for (auto _ : state) {
        f.s->CurrentRecord = 1250;
        RubberBandLine(*f.s, f.host, x, 300);
        const PixelPosition p = CanvasToModel(*f.s, x, 300);
        ShowJointLabel(*f.s, p.x, p.y);
        x = x == 900 ? 100 : x + 1;
    }
    state.counters["bands"] = static_cast<double>(f.host.shown);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// The joint table upkeep after an edit (host lines: every joint against every member).
void BM_PurgeUnusedJoints(benchmark::State& state)
{
    LimitFrame& f = Frame();
    for (auto _ : state) {
        state.PauseTiming();
        PlaneProgramState copy = *f.s;
        state.ResumeTiming();
        PurgeUnusedJoints(copy);
        benchmark::DoNotOptimize(copy.JointCount);
    }
}
BENCHMARK(BM_PurgeUnusedJoints)->Unit(benchmark::kMillisecond);

}  // namespace

