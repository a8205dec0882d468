// The whole report of a plane frame at Kiv1's table limits: 1000 columns 3 m high and 5 m apart
// (fixed at their feet), 999 beams joining their heads and one brace, that is 2000 joints and 2000
// members; beams loaded in loading 1, the heads pushed sideways in loading 2, ten combinations.
// The report (all table sections) goes to the model's ".PRN" and ".GPR" files. Target: under 1 s.
// The same for 1000 sloping cantilevers whose tips are free ends (end code 3): 2000 joints, half of
// them reported where their members carry them. Target: under 1 s.
// Beams on a bed: 400 members loaded only at their joints, whose span moments the bed alone makes, and 200
// long members (λL 40) under span loads, their extremes near their ends; the run and the report of each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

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

// A foundation beam of `members` members on a bed of 2000 t/m³, each `length` m long, 1 m wide, of section
// `ix` cm⁴, pinned at its first joint and floating on the bed elsewhere, ten combinations of two loadings.
// `spanLoads`: every member carries 3 t/m and 10 t at 1 m in both loadings; otherwise only its joints are
// loaded (20 t at every tenth joint in loading 1, 5 tm in loading 2), and the bed alone bends its members.
std::unique_ptr<PlaneProgramState> BeamOnABed(const char* name, int members, double length, double ix, bool spanLoads)
{
    auto s = std::make_unique<PlaneProgramState>();
    s->LanguageFlag = 1;
    PlaneNewModel(*s);
    s->SubgradeModulus = 2000;
    for (int j = 0; j <= members; ++j) {
        PlaneJointRecord& r = s->PlaneJointTable[++s->JointCount];
        r.X = static_cast<float>(length * j);
        r.Support = static_cast<std::int16_t>(j == 0 ? 2 : 0);
        r.SupportChanged = 1;
        if (!spanLoads && j % 10 == 5) {
            s->PlaneJointLoadTable[s->JointCount].Py[1] = 20;
            s->PlaneJointLoadTable[s->JointCount].M[2] = 5;
        }
    }
    if (spanLoads) {
        PlaneLoadTypeRecord& t = s->PlaneLoadTypeTable[++s->PlaneLoadTypeCount];
        t.Q = 3;
        t.P[1] = 10;
        t.A[1] = 1;
    }
    for (int i = 1; i <= members; ++i) {
        PlaneMemberRecord& m = s->PlaneMemberTable[++s->MemberCount];
        m.Name = FitName("F" + std::to_string(i));
        m.JointI = static_cast<std::int16_t>(i);
        m.JointJ = static_cast<std::int16_t>(i + 1);
        m.Area = 2500;
        m.Ix = static_cast<float>(ix);
        m.WinklerWidth = 1;
        if (spanLoads) m.LoadType[1] = m.LoadType[2] = 1;
    }
    s->LoadCaseCount = 2;
    for (int k = 1; k <= Combinations; ++k) {
        s->CombinationFactors[static_cast<std::size_t>(k)][1] = 1 + 0.1 * k;
        s->CombinationFactors[static_cast<std::size_t>(k)][2] = k % 2 == 0 ? 1.6 : -1.6;
    }
    const std::filesystem::path folder = std::filesystem::path(KIV_BENCH_BINARY_DIR) / "planeframe_print_bench";
    std::filesystem::create_directories(folder);
    s->ModelPath = (folder / (std::string(name) + ".KV1")).string();
    s->FileName = name;
    return s;
}

// 400 members of 1.5 m (50 × 50 cm: λL 0.69) loaded only at their joints.
std::unique_ptr<PlaneProgramState> BedMembersLoadedAtTheirJoints()
{
    return BeamOnABed("BEDJOINT", 400, 1.5, 520833, false);
}

// 200 members of 52 m (30 × 30 cm: λL 40) under span loads, each with its extremes near its ends.
std::unique_ptr<PlaneProgramState> LongBedMembersUnderSpanLoads()
{
    return BeamOnABed("BEDLONG", 200, 52, 67500, true);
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

// The analysis run of a model, span moments of every element and loading included.
void AnalysisRun(benchmark::State& state, std::unique_ptr<PlaneProgramState> (*model)())
{
    const std::unique_ptr<PlaneProgramState> s = model();
    for (auto _ : state) {
        const PlaneOutcome outcome = PlaneRunAnalysis(*s);
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    state.counters["elements"] = s->AnalysisElementCount;
}

void BM_BedMembersLoadedAtTheirJointsRun(benchmark::State& state) { AnalysisRun(state, BedMembersLoadedAtTheirJoints); }
void BM_BedMembersLoadedAtTheirJointsReportToPrn(benchmark::State& state)
{
    WholeReport(state, PrintToTextFile, BedMembersLoadedAtTheirJoints);
}
void BM_LongBedMembersRun(benchmark::State& state) { AnalysisRun(state, LongBedMembersUnderSpanLoads); }
void BM_LongBedMembersReportToPrn(benchmark::State& state)
{
    WholeReport(state, PrintToTextFile, LongBedMembersUnderSpanLoads);
}

BENCHMARK(BM_WholeReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BedMembersLoadedAtTheirJointsRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BedMembersLoadedAtTheirJointsReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongBedMembersRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongBedMembersReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeEndsReportToPrn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReportToGpr)->Unit(benchmark::kMillisecond);

}  // namespace
