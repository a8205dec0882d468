// The plan view's mouse work on a building frame of 20 000 joints and 50 000 members. Targets: a hover step
// (pointer move with snapping and highlight) under 5 ms, a window selection under 50 ms, a member copy or a
// joint shift with its purge and redraw under 200 ms.

#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/surface.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/edit_gestures.h"
#include "spaceframe/views/joint_shift.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/view_gestures.h"
#include "spaceframe/views/window_selection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;

// 20 × 20 joints on 50 levels (20 000 joints), cut to 50 000 members; the plan drawn once at the level of
// storey 25 so that the band flags are set.
struct LargeFrame {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    std::unique_ptr<AnalysisState> a = std::make_unique<AnalysisState>();
    ViewContext c{*s, *a};
    platform::Surface surface{1200, 900};

    LargeFrame()
    {
        platform::ensureApplication();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiv_views_interaction_bench";
        std::filesystem::create_directories(folder);
        testing::EnsureTableRoom(*s, 20000, 57000);
        testing::ModelBuilder model(*s, (folder / "FRAME").string());
        testing::BuildBuildingFrame(*s, 20, 20, 49);
        s->MemberCount = 50000;
        FitViewWindows(*s, 0);
        s->SectionPlane[1] = {0, 0, 0, 75};
        s->SectionPlane[2] = {0, 95, 0, 75};
        s->SectionPlane[0][3] = 75;
        s->SectionBand = {0, -1, 1};
        s->SectionOrientation = {1, -1, 1, 0};
        s->GridOn = 1;
        s->SnapOn = 0;
        s->StartupDone = 1;
        s->WindowLayout[2] = 1;
        PlanZoomAll(c, surface);
    }
    double PixelOfX(double x) const { return (x + s->PlanViewport.OriginX) * s->PlanViewport.Scale; }
    double PixelOfY(double y) const { return (s->PlanViewport.OriginY - y) * s->PlanViewport.Scale; }
};

LargeFrame& Frame()
{
    static LargeFrame frame;
    return frame;
}

void BM_HoverStep(benchmark::State& state)
{
    LargeFrame& f = Frame();
    ViewMouseState mouse;
    CursorPickState pick;
    ViewGestures gestures(*f.s, mouse);
    // Over the middle of a beam between two grid lines: no joint near, so every member is tried.
    const double px = f.PixelOfX(47.5), py = f.PixelOfY(50);
    for (auto _ : state) {
        const GestureOutcome out = gestures.Move(GestureViewKind::Plan, 0, 0, px, py, 1200, 900);
        IdentifyAtCursor(*f.s, pick, GestureViewKind::Plan, out.ModelX, out.ModelY);
        benchmark::DoNotOptimize(pick.HoverKind);
    }
}
BENCHMARK(BM_HoverStep)->Unit(benchmark::kMillisecond);

void BM_WindowSelection(benchmark::State& state)
{
    LargeFrame& f = Frame();
    // A crossing window over a quarter of the plan.
    const std::array<double, 4> rect{f.PixelOfX(50), f.PixelOfY(0), f.PixelOfX(0), f.PixelOfY(50)};
    for (auto _ : state) {
        const SelectionResult r = PlanWindowSelect(*f.s, rect);
        benchmark::DoNotOptimize(r.SelectedCount);
        state.PauseTiming();
        for (int m = 1; m <= f.s->MemberCount; ++m) f.s->MemberTable[m].Selected = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMillisecond);

void BM_MemberCopy(benchmark::State& state)
{
    LargeFrame& f = Frame();
    ProgramState& s = *f.s;
    const int joints = s.JointCount, members = s.MemberCount;
    ViewMouseState mouse;
    CursorPickState pick;
    ViewEditGestures edits(s, mouse, pick);
    for (auto _ : state) {
        // Copy a beam of the plan level between two points off the grid, then redraw the plan.
        s.PendingCommand = 2;
        s.DataPageKind = -17;
        IdentifyAtCursor(s, pick, GestureViewKind::Plan, 2.5, 0);
        edits.LeftPress(GestureViewKind::Plan, f.PixelOfX(2.5), f.PixelOfY(0));
        edits.LeftPress(GestureViewKind::Plan, f.PixelOfX(101), f.PixelOfY(1));
        pick.HoverKind = 0;
        edits.LeftPress(GestureViewKind::Plan, f.PixelOfX(106), f.PixelOfY(1));
        PlanRedraw(f.c, f.surface);
        state.PauseTiming();
        for (int j = joints + 1; j <= s.JointCount; ++j) s.JointTable[j] = s.JointTable[0];
        for (int m = members + 1; m <= s.MemberCount; ++m) s.MemberTable[m] = s.MemberTable[0];
        s.JointCount = joints;
        s.MemberCount = members;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemberCopy)->Unit(benchmark::kMillisecond);

void BM_JointShift(benchmark::State& state)
{
    LargeFrame& f = Frame();
    ProgramState& s = *f.s;
    CursorPickState pick;
    // A joint of the plan level at (50, 50) shifted by (1, 0.5) m and back, each with purge and redraw;
    // unsnapped, so that the model returns to where it was.
    IdentifyAtCursor(s, pick, GestureViewKind::Plan, 50, 50);
    const int joint = s.CurrentRecord;
    const int gridOn = s.GridOn;
    s.GridOn = 0;
    bool out = true;
    for (auto _ : state) {
        pick.ActiveJoint = joint;
        MoveJointToPoint(s, pick, GestureViewKind::Plan, f.PixelOfX(out ? 51 : 50), f.PixelOfY(out ? 50.5 : 50));
        PlanRedraw(f.c, f.surface);
        out = !out;
    }
    s.GridOn = gridOn;
    benchmark::DoNotOptimize(s.JointTable[joint].X);
}
BENCHMARK(BM_JointShift)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
