// The plan and section views' mouse work on a building frame of 20 000 joints and 50 000 members. Targets: a
// hover step (pointer move with snapping, highlight and cursor label) under 5 ms, a window selection under
// 50 ms, a member copy (one member, or a selection copied in the section view) or a joint shift with its
// purge and redraw under 200 ms.

#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/surface.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/edit_gestures.h"
#include "spaceframe/views/hover_step.h"
#include "spaceframe/views/joint_shift.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/section_move_copy.h"
#include "spaceframe/views/view_gestures.h"
#include "spaceframe/views/window_selection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kiv3d;

// 20 × 20 joints on 49 levels (19 600 joints), cut to 49 500 members, so that the tables (20 000 joints,
// 50 000 members) still take the copies; the plan drawn once at the level of storey 25 so that the band
// flags are set.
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
        testing::BuildBuildingFrame(*s, 20, 20, 48);
        s->MemberCount = 49500;
        FitViewWindows(*s, 0);
        s->SectionPlane[1] = {0, 0, 0, 75};
        s->SectionPlane[2] = {0, 95, 0, 75};
        s->SectionPlane[0][3] = 75;
        s->SectionBand = {0, -1, 1};
        s->SectionOrientation = {1, -1, 1, 0};
        s->GridOn = 1;
        s->SnapOn = 0;
        s->StartupDone = 1;
        s->ResultsMode = 0;  // data input: the hover names joints and members
        // The generated loads fill more rows than the member-load table holds: it keeps what it can, with
        // room left for the copies' loads.
        for (int row = 19000; row <= s->MemberLoadCount; ++row) s->MemberLoadTable[row] = s->MemberLoadTable[0];
        s->MemberLoadCount = std::min(s->MemberLoadCount, 18999);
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
        gestures.Move(GestureViewKind::Plan, 0, 0, px, py, 1200, 900);
        HoverStep(*f.s, pick, mouse, GestureViewKind::Plan, px, py, 1200, 900, false);
        benchmark::DoNotOptimize(mouse.LabelShown);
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
    const int joints = s.JointCount, members = s.MemberCount, loads = s.MemberLoadCount;
    ViewMouseState mouse;
    CursorPickState pick;
    ViewEditGestures edits(s, mouse, pick);
    long copied = 0;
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
        copied += s.MemberCount - members;
        for (int j = joints + 1; j <= s.JointCount; ++j) s.JointTable[j] = s.JointTable[0];
        for (int m = members + 1; m <= s.MemberCount; ++m) s.MemberTable[m] = s.MemberTable[0];
        for (int row = loads + 1; row <= s.MemberLoadCount; ++row) s.MemberLoadTable[row] = s.MemberLoadTable[0];
        s.JointCount = joints;
        s.MemberCount = members;
        s.MemberLoadCount = loads;
        state.ResumeTiming();
    }
    if (copied == 0) state.SkipWithError("no member was copied");
    state.counters["copies"] = benchmark::Counter(static_cast<double>(copied), benchmark::Counter::kAvgIterations);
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

void BM_SectionSelectionCopy(benchmark::State& state)
{
    LargeFrame& f = Frame();
    ProgramState& s = *f.s;
    const int joints = s.JointCount, members = s.MemberCount, loads = s.MemberLoadCount;
    // The lowest ten storeys of the frame line y = 0, copied from a foot joint to the joint at the top of
    // that line: the copies stand on the building, their feet merged into its top joints.
    int from = 0, to = 0;
    for (int j = 1; j <= joints; ++j) {
        const JointRecord& p = s.JointTable[j];
        if (p.X != 0 || p.Y != 0) continue;
        if (p.Z == 0) from = j;
        if (to == 0 || p.Z > s.JointTable[to].Z) to = j;
    }
    std::vector<int> selected;
    for (int m = 1; m <= members; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        const JointRecord& a = s.JointTable[member.JointI];
        const JointRecord& b = s.JointTable[member.JointJ];
        if (a.Y == 0 && b.Y == 0 && a.Z <= 30 && b.Z <= 30) selected.push_back(m);
    }
    platform::Surface section{1200, 500};
    SectionZoomAll(f.c, section);
    long added = 0;
    for (auto _ : state) {
        for (const int m : selected) s.MemberTable[m].Selected = 1;
        s.MemberDrawMode = 2;
        s.MoveFromJoint = from;
        s.MoveToJoint = to;
        SectionMoveCopySelection(s);
        SectionRedraw(f.c, section);
        state.PauseTiming();
        added += s.MemberCount - members;
        for (int j = joints + 1; j <= s.JointCount; ++j) s.JointTable[j] = s.JointTable[0];
        for (int m = members + 1; m <= s.MemberCount; ++m) s.MemberTable[m] = s.MemberTable[0];
        for (int row = loads + 1; row <= s.MemberLoadCount; ++row) s.MemberLoadTable[row] = s.MemberLoadTable[0];
        s.JointCount = joints;
        s.MemberCount = members;
        s.MemberLoadCount = loads;
        s.MemberDrawMode = 0;
        state.ResumeTiming();
    }
    if (added == 0) state.SkipWithError("no member was copied");
    state.counters["members"] = static_cast<double>(selected.size());
    state.counters["added"] = benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SectionSelectionCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
