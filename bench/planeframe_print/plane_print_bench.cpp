// The whole report of a plane frame at Kiv1's table limits: 1000 columns 3 m high and 5 m apart
// (fixed at their feet), 999 beams joining their heads and one brace, that is 2000 joints and 2000
// members; beams loaded in loading 1, the heads pushed sideways in loading 2, ten combinations.
// The report (all table sections) goes to the model's ".PRN" and ".GPR" files. Target: under 1 s.
// The same for 1000 sloping cantilevers whose tips are free ends (end code 3): 2000 joints, half of
// them reported where their members carry them. Target: under 1 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/print/plane_print_run.h"

namespace {

using namespace kiv1;

std::unique_ptr<PlaneProgramState> FrameAtTheLimits()
{
    auto s = std::make_unique<PlaneProgramState>();
    s->LanguageFlag = 1;
    PlaneNewModel(*s);
    const int columns = MaxJoints / 2;
    for (int i = 0; i < columns; ++i) {
        PlaneJointRecord& foot = s->PlaneJointTable[++s->JointCount];
        foot.X = static_cast<float>(5 * i);
        foot.Support = 1;
        PlaneJointRecord& head = s->PlaneJointTable[++s->JointCount];
        head.X = static_cast<float>(5 * i);
        head.Y = 3;
        s->PlaneJointLoadTable[s->JointCount].Px[2] = 0.5f;
    }
    PlaneLoadTypeRecord& q = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
    q.Q = 2;
    q.P[1] = 3;
    q.A[1] = 2.5f;
    const auto member = [&](int i, int j, const char* prefix) {
        PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.Name = FitName(prefix + std::to_string(s->MemberCount));
        m.Section = FitName("30x50");
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(j);
        m.Area = 1500;
        m.Ix = 312500;
        return s->MemberCount;
    };
    for (int i = 0; i < columns; ++i) member(2 * i + 1, 2 * i + 2, "C");
    for (int i = 0; i + 1 < columns; ++i) s->PlaneMemberTable[member(2 * i + 2, 2 * i + 4, "B")].LoadType[1] = 1;
    member(1, 4, "D");
    for (int k = 1; k <= Combinations; ++k) {
        s->CombinationFactors[static_cast<std::size_t>(k)][1] = 1 + 0.1 * k;
        s->CombinationFactors[static_cast<std::size_t>(k)][2] = k % 2 == 0 ? 1 : -1;
    }
    const std::filesystem::path folder = std::filesystem::path(KIV_BENCH_BINARY_DIR) / "planeframe_print_bench";
    std::filesystem::create_directories(folder);
    s->ModelPath = (folder / "LIMITS.KV1").string();
    s->FileName = "LIMITS";
    return s;
}

// 1000 cantilevers 2.5 m long rising at 3:4 from fixed roots 5 m apart, free at their tips; a
// uniform and a point load across them in loading 1, the same over the projection in loading 2.
std::unique_ptr<PlaneProgramState> FreeEndsAtTheLimits()
{
    auto s = std::make_unique<PlaneProgramState>();
    s->LanguageFlag = 1;
    PlaneNewModel(*s);
    for (int kind = 0; kind <= 1; ++kind) {
        PlaneLoadTypeRecord& q = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
        q.LoadType = static_cast<std::int16_t>(kind);
        q.Q = 2;
        q.P[1] = 3;
        q.A[1] = 1.5f;
    }
    for (int i = 0; i < MaxJoints / 2; ++i) {
        PlaneJointRecord& root = s->PlaneJointTable[++s->JointCount];
        root.X = static_cast<float>(5 * i);
        root.Support = 1;
        root.SupportChanged = 1;
        PlaneJointRecord& tip = s->PlaneJointTable[++s->JointCount];
        tip.X = static_cast<float>(5 * i + 1.5);
        tip.Y = 2;
        PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.Name = FitName("K" + std::to_string(s->MemberCount));
        m.Section = FitName("30x50");
        m.JointI = static_cast<std::int16_t>(s->JointCount - 1);
        m.JointJ = static_cast<std::int16_t>(s->JointCount);
        m.HingeJ = 3;
        m.Area = 1500;
        m.Ix = 312500;
        m.LoadType[1] = 1;
        m.LoadType[2] = 2;
    }
    const std::filesystem::path folder = std::filesystem::path(KIV_BENCH_BINARY_DIR) / "planeframe_print_bench";
    std::filesystem::create_directories(folder);
    s->ModelPath = (folder / "FREEENDS.KV1").string();
    s->FileName = "FREEENDS";
    return s;
}

void WholeReport(benchmark::State& state, int target, std::unique_ptr<PlaneProgramState> (*model)() = FrameAtTheLimits)
{
    const std::unique_ptr<PlaneProgramState> s = model();
    if (!PlaneRunAnalysis(*s)) {
        state.SkipWithError("the analysis refused the frame");
        return;
    }
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, *s);
    for (auto _ : state) {
        const PlanePrintFileResult r = PrintPlaneReportToFile(*s, session, AllPlaneReportSections, target, false);
        if (!r.Error.empty()) state.SkipWithError(r.Error.c_str());
    }
    state.counters["joints"] = s->JointCount;
    state.counters["members"] = s->MemberCount;
    state.counters["elements"] = s->AnalysisElementCount;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(
                               PlanePrintFile(*s, target == PrintToGraphicFile ? ".GPR" : ".PRN"))) / 1e6;
}

void BM_WholeReportToPrn(benchmark::State& state)
{
    WholeReport(state, PrintToTextFile);
}
void BM_WholeReportToGpr(benchmark::State& state)
{
    WholeReport(state, PrintToGraphicFile);
}

void BM_FreeEndsReportToPrn(benchmark::State& state)
{
    WholeReport(state, PrintToTextFile, FreeEndsAtTheLimits);
}

BENCHMARK(BM_WholeReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeEndsReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReportToGpr)->Unit(benchmark::kMillisecond);

}  // namespace
