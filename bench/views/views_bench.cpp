// Redrawing the plan and the section of a building frame of 20 000 joints and 50 000 members (target
// under 100 ms each), and the moment diagram's zoom-all with its redraw (target under 200 ms).

#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/surface.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using namespace kiv3d;

// One frame for every benchmark: 20 × 20 joints on 50 levels (20 000 joints), cut to 50 000 members
// (the top storeys lose columns), one analysis element per member, result files with a moment and a
// displacement for every element and joint in each of the 4 load cases.
struct LargeFrame {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    std::unique_ptr<AnalysisState> a = std::make_unique<AnalysisState>();
    ViewContext c{*s, *a};

    LargeFrame()
    {
        platform::ensureApplication();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kiv_views_bench";
        std::filesystem::create_directories(folder);
        testing::EnsureTableRoom(*s, 20000, 57000);
        testing::ModelBuilder model(*s, (folder / "FRAME").string());
        testing::BuildBuildingFrame(*s, 20, 20, 49);
        s->MemberCount = 50000;
        s->AnalysisElementCount = s->MemberCount;
        if (static_cast<int>(s->AnalysisElementTable.size()) <= s->MemberCount)
            s->AnalysisElementTable.resize(static_cast<std::size_t>(s->MemberCount) + 1);
        for (int m = 1; m <= s->MemberCount; ++m) {
            AnalysisElementRecord& e = s->AnalysisElementTable[static_cast<std::size_t>(m)];
            e.Member = m, e.JointI = s->MemberTable[m].JointI, e.JointJ = s->MemberTable[m].JointJ;
        }
        FitViewWindows(*s, 0);
        s->CurrentLoadCase = 1;
        s->GridOn = 1;
        s->SnapOn = 1;

        std::filesystem::remove(folder / "FRAME.DEP");
        std::filesystem::remove(folder / "FRAME.KIV");
        a->Files.Open(DisplacementFileNumber, folder / "FRAME.DEP", JointDisplacementRecordLength);
        a->Files.Open(MemberForceFileNumber, folder / "FRAME.KIV", MemberForceRecordLength);
        RandomAccessFile& dep = *a->Files.Find(DisplacementFileNumber);
        RandomAccessFile& kiv = *a->Files.Find(MemberForceFileNumber);
        for (int j = 1; j <= s->JointCount; ++j)
            for (int c = 1; c <= s->LoadCaseCount; ++c) {
                JointDisplacementRecord d;
                d.Values = {0.001 * (j % 7), 0, -0.002 * (j % 5), 0, 0.0001 * (j % 3), 0};
                dep.Put(DisplacementRecordNumber(j, c, s->LoadCaseCount), d);
            }
        for (int e = 1; e <= s->AnalysisElementCount; ++e)
            for (int c = 1; c <= s->LoadCaseCount; ++c) {
                MemberForceRecord f;
                f[Mxi] = static_cast<float>(e % 11), f[Mxj] = -static_cast<float>(e % 13), f[xMac] = 4, f[xMacx] = 2.5f;
                kiv.Put(MemberForceRecordNumber(e, c, s->LoadCaseCount), f);
            }
        dep.Flush();
        kiv.Flush();
    }
};

LargeFrame& Frame()
{
    static LargeFrame frame;
    return frame;
}

void BM_PlanRedraw(benchmark::State& state)
{
    LargeFrame& f = Frame();
    platform::Surface canvas(1200, 800, 0);
    PlanZoomAll(f.c, canvas);
    for (auto _ : state) PlanRedraw(f.c, canvas);
}
BENCHMARK(BM_PlanRedraw)->Unit(benchmark::kMillisecond);

void BM_SectionRedraw(benchmark::State& state)
{
    LargeFrame& f = Frame();
    f.s->ResultsMode = 0;
    platform::Surface canvas(1200, 800, 0);
    SectionZoomAll(f.c, canvas);
    for (auto _ : state) SectionRedraw(f.c, canvas);
}
BENCHMARK(BM_SectionRedraw)->Unit(benchmark::kMillisecond);

void BM_DeformedShapeRedraw(benchmark::State& state)
{
    LargeFrame& f = Frame();
    f.s->ResultsMode = 1;
    f.s->ShowDisplacements = 1;
    f.s->ShowMoments = 0;
    platform::Surface canvas(1200, 800, 0);
    SectionZoomAll(f.c, canvas);
    for (auto _ : state) SectionResultsRedraw(f.c, canvas);
}
BENCHMARK(BM_DeformedShapeRedraw)->Unit(benchmark::kMillisecond);

void BM_MomentDiagramZoomAllAndRedraw(benchmark::State& state)
{
    LargeFrame& f = Frame();
    f.s->ResultsMode = 1;
    f.s->ShowDisplacements = 0;
    f.s->ShowMoments = 1;
    platform::Surface canvas(1200, 800, 0);
    for (auto _ : state) MomentDiagramZoomAll(f.c, canvas);
}
BENCHMARK(BM_MomentDiagramZoomAllAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
